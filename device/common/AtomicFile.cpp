#include "AtomicFile.h"

#include <stdio.h>

#include <atomic>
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

// "<path>.<process id>.<save number>.tmp": unique among the saves that run
// at the same time. A file left by a save that died is taken over only by a
// later process with the same id.
std::string TemporaryPathBeside(const char* path)
{
    static std::atomic<unsigned> saves(0);
    return std::string(path) + "." + std::to_string(CurrentProcessId()) + "." +
           std::to_string(++saves) + ".tmp";
}

} // namespace

bool WriteFileAtomically(const char* path, const char* data, size_t size, WhileHeld held)
{
    if (IsReadOnlyFile(path))
        return false;
    const std::string temp = TemporaryPathBeside(path);
    if (WriteWholeFile(temp.c_str(), data, size) && MoveFileIntoPlace(temp.c_str(), path, held))
        return true;
    remove(temp.c_str());
    return false;
}
