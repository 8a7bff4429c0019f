#include "Helper.h"

#include "ProgramFolder.h"

namespace {

// The autorun handlers of the device and its two card slots.
const WCHAR *const kHandlerPaths[] = {
    L"\\windows\\Autorun.exe",
    L"\\windows\\Autorun\\CF Card\\Autorun.exe",
    L"\\windows\\Autorun\\Storage Card\\Autorun.exe",
};
const int kHandlers = sizeof kHandlerPaths / sizeof kHandlerPaths[0];

// Opened for reading, shared with no one: while held, nothing else can
// open, replace or delete the file.
const DWORD kHoldFlags = 0x40000000;

struct AutorunHold {
    HMODULE module[kHandlers];
    HANDLE file[kHandlers];
};
AutorunHold g_hold = {{}, {INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE}};

// Nothing of the path is held: neither its module nor its file.
bool IsFree(int i) { return !g_hold.module[i] && g_hold.file[i] == INVALID_HANDLE_VALUE; }

// Held means both handles: a hold takes whichever of a path's two is
// missing (another program had the file open, say), and never one twice,
// which would lose the first.
void Hold()
{
    WCHAR stub[MAX_PATH];
    BOOL haveStub = ProgramFolderFile(L"Autorun.exe", stub, MAX_PATH);
    // Copying over a path held even in part would fail.
    for (int i = 0; i < kHandlers; i++)
        if (haveStub && IsFree(i))
            CopyFileIntoPlace(stub, kHandlerPaths[i]);
    for (int i = 0; i < kHandlers; i++) {
        if (!g_hold.module[i])
            g_hold.module[i] = LoadLibraryW(kHandlerPaths[i]);
        if (g_hold.file[i] == INVALID_HANDLE_VALUE)
            g_hold.file[i] = CreateFile(kHandlerPaths[i], GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        kHoldFlags, nullptr);
    }
}

void Release()
{
    for (int i = 0; i < kHandlers; i++) {
        if (g_hold.file[i] != INVALID_HANDLE_VALUE)
            CloseHandle(g_hold.file[i]);
        g_hold.file[i] = INVALID_HANDLE_VALUE;
    }
    for (int i = 0; i < kHandlers; i++) {
        if (g_hold.module[i])
            FreeLibrary(g_hold.module[i]);
        g_hold.module[i] = nullptr;
    }
}

}  // namespace

void BlockAutorun(INT32 on)
{
    if (on)
        Hold();
    else
        Release();
}
