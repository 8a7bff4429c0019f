#include "AtomicFile.h"

#include <errno.h>
#include <windows.h>

namespace {

// A reader or a replacing move holds the file only briefly, but on a busy
// device briefly can be long: retries go on for five seconds, which a caller
// waits only when the file stays held.
const int kAttempts = 200;
const DWORD kPauseMs = 25;

int Attempts(WhileHeld held)
{
    return held == WhileHeld::Wait ? kAttempts : 1;
}

} // namespace

bool MoveFileIntoPlace(const char* from, const char* to, WhileHeld held)
{
    // The replace fails while another program has the target open (the kiosk
    // desktop reading it on a reload).
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        if (attempt >= Attempts(held))
            return false;
        Sleep(kPauseMs);
    }
}

FILE* OpenFileForReading(const char* path, WhileHeld held)
{
    // While a move replaces the file, opening it is a sharing violation
    // (EACCES), not a missing file: wait for the new one.
    for (int attempt = 1;; ++attempt) {
        FILE* file = fopen(path, "rb");
        if (file || errno != EACCES || attempt >= Attempts(held))
            return file;
        Sleep(kPauseMs);
    }
}

bool IsReadOnlyFile(const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

unsigned long CurrentProcessId()
{
    return GetCurrentProcessId();
}
