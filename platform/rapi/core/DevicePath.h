// Libraries named for block-mode invocation and programs to start, as paths
// of the device's own file system (device paths themselves:
// ce::DevicePathToLocal). Pure: compiles on the host.
#pragma once

#include "RapiWire.h"

namespace rapiwire {

// A bare name is a DLL in "\windows" ("farctl" -> "C:\windows\farctl.dll");
// a name with a folder is a device path. ".dll" is added when the name has
// no extension.
bool LibraryPathToLocal(const Text& library, Text& local, uint32_t& error);

// A program to start: a name with a folder is a device path; a bare name
// ("cmd.exe") stays bare for the device's own search, once the same rule
// has passed it, so that it names no device either ("nul", "COM1.exe").
bool ProgramPathToLocal(const Text& program, Text& local, uint32_t& error);

} // namespace rapiwire
