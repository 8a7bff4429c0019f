#include "DevicePath.h"

#include <ce/devicepath.h>

namespace rapiwire {

namespace {

bool HasFolder(const Text& path)
{
    return path.find_first_of(W16("\\/")) != Text::npos;
}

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
    if (!HasFolder(path))
        path = W16("\\windows\\") + path;
    if (!HasExtension(path))
        path += W16(".dll");
    return ce::DevicePathToLocal(path, local, error);
}

bool ProgramPathToLocal(const Text& program, Text& local, uint32_t& error)
{
    if (!ce::DevicePathToLocal(program, local, error))
        return false;
    if (!HasFolder(program))
        local = program;
    return true;
}

} // namespace rapiwire
