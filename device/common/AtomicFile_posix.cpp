#include "AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>

// Neither a rename nor an open waits for another program here.
bool MoveFileIntoPlace(const char* from, const char* to, WhileHeld)
{
    return rename(from, to) == 0;
}

FILE* OpenFileForReading(const char* path, WhileHeld)
{
    return fopen(path, "rb");
}

bool IsReadOnlyFile(const char* path)
{
    struct stat status;
    return stat(path, &status) == 0 && !(status.st_mode & S_IWUSR);
}

unsigned long CurrentProcessId()
{
    return static_cast<unsigned long>(getpid());
}
