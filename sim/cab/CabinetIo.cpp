#include "CabinetIo.h"

#include "Utf8.h"

#include <fcntl.h>
#include <io.h>
#include <stdlib.h>
#include <sys/stat.h>

namespace cab {

intptr_t IoOpen(const char *utf8Path, int flags, int mode)
{
    return _wopen(Widen(utf8Path).c_str(), flags | _O_BINARY, mode ? mode : _S_IREAD | _S_IWRITE);
}

unsigned IoRead(intptr_t file, void *buffer, unsigned size)
{
    int n = _read(static_cast<int>(file), buffer, size);
    return n < 0 ? static_cast<unsigned>(-1) : static_cast<unsigned>(n);
}

unsigned IoWrite(intptr_t file, const void *buffer, unsigned size)
{
    int n = _write(static_cast<int>(file), buffer, size);
    return n < 0 ? static_cast<unsigned>(-1) : static_cast<unsigned>(n);
}

int IoClose(intptr_t file) { return _close(static_cast<int>(file)); }

long IoSeek(intptr_t file, long distance, int origin)
{
    return _lseek(static_cast<int>(file), distance, origin);
}

void *IoAlloc(unsigned long size) { return malloc(size); }

void IoFree(void *block) { free(block); }

}  // namespace cab
