// Device paths as the RAPI service receives them, turned into paths of the
// device's own file system. The device has one tree and no drive letters;
// its root "\" is the simulated device's C:. Pure: compiles on the host.
#pragma once

#include "RapiWire.h"

namespace rapiwire {

// "\windows\farctl.dll" -> "C:\windows\farctl.dll"; a bare name such as
// "marilog.txt" lies at the root, as the device has no current folder.
// '/' counts as '\'. False, with a Win32 error code, for what no device path
// can be: an empty name, a drive letter or any other ':', a network or
// device namespace path ("\\..."), or a result longer than MAX_PATH - 1.
bool DevicePathToLocal(const Text& devicePath, Text& local, uint32_t& error);

// A library named for block-mode invocation: a bare name is a DLL in
// "\windows" ("farctl" -> "C:\windows\farctl.dll"); a name with a folder is
// a device path. ".dll" is added when the name has no extension.
bool LibraryPathToLocal(const Text& library, Text& local, uint32_t& error);

} // namespace rapiwire
