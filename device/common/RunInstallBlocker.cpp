#include "Helper.h"

#include "InstallerCommand.h"
#include "ProgramFolder.h"

namespace {

const WCHAR kInstaller[] = L"wceload.exe";
const DWORD kInstallerEndWaitMs = 1000;
const DWORD kRestartPauseMs = 1000;

// Ends a running installer, so that the one started next is ours.
void EndRunningInstaller()
{
    HANDLE running = OpenProcessByName(kInstaller);
    if (!running)
        return;
    if (TerminateProcess(running, 0))
        WaitForSingleObject(running, kInstallerEndWaitMs);
    CloseHandle(running);
}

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

// Ends whatever installer runs and starts ours on instgate.cab.
HANDLE HoldInstaller()
{
    EndRunningInstaller();
    return StartInstaller();
}

// Holds the installer until `stop` is set, and again whenever the one held
// ends (a program ended it or its dialog): the installer held then, or
// nullptr. One that could not start or ended at once (its CAB broken, or
// another installer had the turn) is tried again after a pause, so that a
// broken device is not given a new installer every moment.
HANDLE HoldUntilStopped(HANDLE stop)
{
    for (;;) {
        DWORD started = GetTickCount();
        HANDLE installer = HoldInstaller();
        if (installer) {
            HANDLE waits[2] = {stop, installer};
            if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1)
                return installer;
            CloseHandle(installer);
        }
        DWORD held = GetTickCount() - started;
        DWORD pause = held < kRestartPauseMs ? kRestartPauseMs - held : 0;
        if (WaitForSingleObject(stop, pause) != WAIT_TIMEOUT)
            return nullptr;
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
