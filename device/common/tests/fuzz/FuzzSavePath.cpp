#include "SavedNumbers.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

namespace {

std::string path;

void RemoveSaveFile()
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

} // namespace

const char* FuzzSavePath()
{
    if (path.empty()) {
        path = (std::filesystem::temp_directory_path() /
                ("mvfuzz-" + std::to_string(getpid()) + ".xml")).string();
        atexit(RemoveSaveFile);
    }
    return path.c_str();
}
