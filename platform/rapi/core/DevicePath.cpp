#include "DevicePath.h"

namespace rapiwire {

namespace {

// Win32 error codes, the values the device reports.
const uint32_t kErrorInvalidName = 123;
const uint32_t kErrorFilenameTooLong = 206;
const size_t kMaxLocalPath = 259;

bool HasExtension(const Text& path)
{
    size_t dot = path.rfind(W16('.'));
    size_t folder = path.find_last_of(W16("\\/"));
    return dot != Text::npos && (folder == Text::npos || dot > folder);
}

} // namespace

bool DevicePathToLocal(const Text& devicePath, Text& local, uint32_t& error)
{
    Text path = devicePath;
    for (wchar16& unit : path) {
        if (unit == W16('/'))
            unit = W16('\\');
    }
    bool namespaced = path.size() >= 2 && path[0] == W16('\\') && path[1] == W16('\\');
    if (path.empty() || namespaced || path.find(W16(':')) != Text::npos ||
        path.find(wchar16(0)) != Text::npos) {
        error = kErrorInvalidName;
        return false;
    }
    local = W16("C:");
    if (path[0] != W16('\\'))
        local += W16('\\');
    local += path;
    if (local.size() > kMaxLocalPath) {
        error = kErrorFilenameTooLong;
        return false;
    }
    return true;
}

bool LibraryPathToLocal(const Text& library, Text& local, uint32_t& error)
{
    if (library.empty()) {
        error = kErrorInvalidName;
        return false;
    }
    Text path = library;
    if (path.find(W16('\\')) == Text::npos && path.find(W16('/')) == Text::npos)
        path = W16("\\windows\\") + path;
    if (!HasExtension(path))
        path += W16(".dll");
    return DevicePathToLocal(path, local, error);
}

} // namespace rapiwire
