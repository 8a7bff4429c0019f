#include "DevicePath.h"

#include <ce/devicepath.h>

namespace rapiwire {

namespace {

bool HasExtension(const Text& path)
{
    size_t dot = path.rfind(W16('.'));
    size_t folder = path.find_last_of(W16("\\/"));
    return dot != Text::npos && (folder == Text::npos || dot > folder);
}

} // namespace

bool LibraryPathToLocal(const Text& library, Text& local, uint32_t& error)
{
    if (library.empty()) {
        error = ce::kErrorInvalidName;
        return false;
    }
    Text path = library;
    if (path.find(W16('\\')) == Text::npos && path.find(W16('/')) == Text::npos)
        path = W16("\\windows\\") + path;
    if (!HasExtension(path))
        path += W16(".dll");
    return ce::DevicePathToLocal(path, local, error);
}

} // namespace rapiwire
