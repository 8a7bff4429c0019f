// A file opened as a reader opens it (a viewer of the log, the kiosk desktop
// reading the settings on a reload): reading and writing shared, deleting
// not, so that the file cannot be replaced while the handle is open.
#pragma once

#include <windows.h>

#include <string>

inline HANDLE OpenAsReader(const std::string& path)
{
    return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}
