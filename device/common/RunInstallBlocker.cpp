#include "Helper.h"

#include "InstallerCommand.h"
#include "ProgramFolder.h"

namespace {

const WCHAR kInstaller[] = L"wceload.exe";
const DWORD kInstallerEndWaitMs = 1000;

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

void WaitForStop()
{
    HANDLE events[2];
    DWORD count = 0;
    static const WCHAR *const kNames[] = {L"MV_EXIT_EVENT", L"MV_STOP_INSTGATE_EVENT"};
    for (const WCHAR *name : kNames) {
        HANDLE event = CreateEventW(nullptr, TRUE, FALSE, name);
        if (event)
            events[count++] = event;
    }
    if (count > 0)
        WaitForMultipleObjects(count, events, FALSE, INFINITE);
    for (DWORD i = 0; i < count; i++)
        CloseHandle(events[i]);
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

BOOL RunInstallBlocker()
{
    EndRunningInstaller();
    HANDLE installer = StartInstaller();
    WaitForStop();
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
