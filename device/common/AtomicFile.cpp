#include "AtomicFile.h"

#include <stdio.h>

#include <string>

namespace {

bool WriteWholeFile(const char* path, const char* data, size_t size)
{
    FILE* file = fopen(path, "wb");
    if (!file)
        return false;
    bool written = fwrite(data, 1, size, file) == size && fflush(file) == 0;
    bool closed = fclose(file) == 0;
    return written && closed;
}

} // namespace

bool WriteFileAtomically(const char* path, const char* data, size_t size)
{
    // One fixed name beside the target: a write that died half-way leaves at
    // most this one file, which the next write takes over.
    const std::string temp = std::string(path) + ".tmp";
    if (WriteWholeFile(temp.c_str(), data, size) && MoveFileIntoPlace(temp.c_str(), path))
        return true;
    remove(temp.c_str());
    return false;
}
