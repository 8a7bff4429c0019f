#include "AtomicFile.h"

#include <windows.h>

bool MoveFileIntoPlace(const char* from, const char* to)
{
    // The replace fails while another program has the target open (the
    // kiosk desktop reading it on a reload); such a reader is done quickly.
    const int kAttempts = 20;
    const DWORD kPauseMs = 25;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        Sleep(kPauseMs);
    }
    return false;
}
