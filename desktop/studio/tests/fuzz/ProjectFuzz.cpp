// libFuzzer target for the project file reader: any bytes, read as a
// project file is, must neither crash nor trip a sanitizer, and what was read
// must survive a copy unchanged.
#include "ProjectFile.h"

#include <stdint.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CProjectSettings read;
    ParseProjectXml(read, reinterpret_cast<const char*>(data), size);
    CProjectSettings copy;
    copy = read;
    if (!(copy == read))
        __builtin_trap();
    return 0;
}
