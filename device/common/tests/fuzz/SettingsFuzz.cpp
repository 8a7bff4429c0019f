// libFuzzer target for the settings reader: any bytes, parsed as a settings
// file is, must neither crash nor trip a sanitizer, and the record read must
// survive a copy unchanged.
#include "SettingsFile.h"

#include <stdint.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DeviceSettings read;
    if (ParseSettingsXml(read, reinterpret_cast<const char*>(data), size) != 0)
        return 0;
    DeviceSettings copy;
    copy = read;
    if (!(copy == read))
        __builtin_trap();
    return 0;
}
