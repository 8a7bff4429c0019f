#include "ClientProgramPath.h"

#include <string>

namespace {

// The CAB's folder for the client (its AppName) and the program in it.
const wchar16 kUnderProgramFiles[] = W16("Marivant\\MarivantClient.exe");

}  // namespace

bool ClientProgramPath(const wchar16 *programFiles, wchar16 *path, size_t capacity)
{
    if (capacity > 0)
        path[0] = 0;
    size_t folder = std::char_traits<wchar16>::length(programFiles);
    size_t rest = std::char_traits<wchar16>::length(kUnderProgramFiles);
    bool closed = folder > 0 && programFiles[folder - 1] == W16('\\');
    size_t start = closed ? folder : folder + 1;
    if (folder == 0 || start + rest + 1 > capacity)
        return false;
    CopyText16(path, capacity, programFiles);
    path[start - 1] = W16('\\');
    CopyText16(path + start, capacity - start, kUnderProgramFiles);
    return true;
}
