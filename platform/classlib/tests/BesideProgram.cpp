#include "BesideProgram.h"

#include <windows.h>

std::string BesideThisProgram(const char* name)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    const std::string self = path;
    return self.substr(0, self.rfind('\\') + 1) + name;
}
