// libFuzzer target for the project file reader: any bytes, read as a
// project file is, must neither crash nor trip a sanitizer, and what was read
// must survive a save: read back, it holds every number and list it held,
// and a second save of what was read back changes nothing.
#include "ProjectFile.h"
#include "SavedNumbers.h"

#include <stdint.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CProjectSettings read;
    ParseProjectXml(read, reinterpret_cast<const char*>(data), size);
    CProjectSettings back, again;
    if (read.SaveToFile(FuzzSavePath()) != 0 || back.LoadFromFile(FuzzSavePath()) != 0 ||
        SavedNumbers(back) != SavedNumbers(read))
        __builtin_trap();
    if (back.SaveToFile(FuzzSavePath()) != 0 || again.LoadFromFile(FuzzSavePath()) != 0 ||
        !(again == back))
        __builtin_trap();
    return 0;
}
