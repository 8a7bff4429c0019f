#include "AtomicFile.h"

#include <stdio.h>

bool MoveFileIntoPlace(const char* from, const char* to)
{
    return rename(from, to) == 0;
}
