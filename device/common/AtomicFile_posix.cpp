#include "AtomicFile.h"

bool MoveFileIntoPlace(const char* from, const char* to)
{
    return rename(from, to) == 0;
}

FILE* OpenFileForReading(const char* path)
{
    return fopen(path, "rb");
}
