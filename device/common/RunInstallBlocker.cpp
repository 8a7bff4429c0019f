#include "Helper.h"

#include "InstallerCommand.h"
#include "ProgramFolder.h"

namespace {

const WCHAR kInstaller[] = L"wceload.exe";
const DWORD kInstallerEndWaitMs = 1000;
// An installer of ours that ends sooner than this, with no other about,
// could not hold at all (its CAB broken, no installer on the device).
const DWORD kCouldNotHoldMs = 1000;

// Ends every installer that runs, so that none keeps the turn from ours;
// how many there were.
int EndRunningInstallers() { return EndProcessesByName(kInstaller, kInstallerEndWaitMs); }

// Starts the installer on "instgate.cab" of the program's folder; its
// process handle, or nullptr when the command line does not fit or the
// start fails.
HANDLE StartInstaller()
{
    WCHAR cab[kInstallerTextCapacity];
    WCHAR line[kInstallerTextCapacity];
    if (!ProgramFolderFile(L"instgate.cab", cab, kInstallerTextCapacity) ||
        !InstallerCommandLine(cab, line, kInstallerTextCapacity))
        return nullptr;
    PROCESS_INFORMATION info = {};
    if (!CreateProcess(kInstaller, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                       &info))
        return nullptr;
    CloseHandle(info.hThread);
    return info.hProcess;
}

// Holds the installer until `stop` is set: the installer held then, or
// nullptr. Whenever the one held ends, the turn is taken back at once from
// any installer that took it. Only when ours could not hold and no other
// was about does the next start wait a moment, so that a broken device is
// not given a new installer every moment; there is no hold to keep then.
HANDLE HoldUntilStopped(HANDLE stop)
{
    EndRunningInstallers();
    for (;;) {
        DWORD started = GetTickCount();
        HANDLE installer = StartInstaller();
        if (installer) {
            HANDLE waits[2] = {stop, installer};
            if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1)
                return installer;
            CloseHandle(installer);
        }
        if (EndRunningInstallers() == 0 && GetTickCount() - started < kCouldNotHoldMs) {
            if (WaitForSingleObject(stop, kCouldNotHoldMs) != WAIT_TIMEOUT)
                return nullptr;
            EndRunningInstallers();
        }
    }
}

void SignalFakeSetup()
{
    HANDLE fakeSetup = CreateEventW(nullptr, TRUE, FALSE, L"MV_FAKESETUP_EVENT");
    if (!fakeSetup)
        return;
    SetEvent(fakeSetup);
    CloseHandle(fakeSetup);
}

}  // namespace

BOOL RunInstallBlocker(HANDLE stop)
{
    HANDLE installer = HoldUntilStopped(stop);
    SignalFakeSetup();
    HWND dialog = FindWindow(L"Dialog", L"@");
    if (dialog)
        DestroyWindow(dialog);
    if (!installer)
        return FALSE;
    BOOL ended = TerminateProcess(installer, 0);
    CloseHandle(installer);
    return ended;
}
