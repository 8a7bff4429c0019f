#include "AtomicFile.h"

#include <unistd.h>

bool MoveFileIntoPlace(const char* from, const char* to)
{
    return rename(from, to) == 0;
}

FILE* OpenFileForReading(const char* path)
{
    return fopen(path, "rb");
}

unsigned long CurrentProcessId()
{
    return static_cast<unsigned long>(getpid());
}
