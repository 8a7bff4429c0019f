// The installation hold: while DisableInstallation is set, the device's CAB
// installer is kept inside instgate's dialog by the blocker, on a thread of
// its own. The hold ends only on the client's own unnamed event, which no
// other program can set: when the kiosk ends, or a reload turns it off.
#include "Client.h"

#include "DeviceSettings.h"
#include "Helper.h"

static HANDLE g_hInstallBlockerThread;
static HANDLE g_hInstallHoldEnd;

// How long the end waits for the blocker, which lets the installer go
// within moments of its event.
static const DWORD HoldEndWait = 5000;

static DWORD WINAPI InstallBlockerThread(LPVOID holdEnd)
{
    RunInstallBlocker(static_cast<HANDLE>(holdEnd));
    return 0;
}

static void StartInstallHold()
{
    if (g_hInstallBlockerThread)
        return;
    g_hInstallHoldEnd = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (g_hInstallHoldEnd)
        g_hInstallBlockerThread = CreateThread(nullptr, 0, InstallBlockerThread,
                                               g_hInstallHoldEnd, 0, nullptr);
    if (!g_hInstallBlockerThread && g_hInstallHoldEnd) {
        CloseHandle(g_hInstallHoldEnd);
        g_hInstallHoldEnd = nullptr;
    }
}

// A client that was killed leaves its installer inside the "@" dialog.
static void LetGoOfAHoldLeftBehind()
{
    HWND dialog = FindWindow(L"Dialog", L"@");
    DWORD pid = 0;
    if (dialog)
        GetWindowThreadProcessId(dialog, &pid);
    if (pid && pid == FindProcessIdByName(L"wceload.exe"))
        EndProcess(pid);
}

void EndInstallationHold()
{
    if (!g_hInstallBlockerThread) {
        LetGoOfAHoldLeftBehind();
        return;
    }
    SetEvent(g_hInstallHoldEnd);
    WaitForSingleObject(g_hInstallBlockerThread, HoldEndWait);
    CloseHandle(g_hInstallBlockerThread);
    CloseHandle(g_hInstallHoldEnd);
    g_hInstallBlockerThread = g_hInstallHoldEnd = nullptr;
}

void BlockInstallation()
{
    if (g_DeviceSettings.Misc.DisableInstallation)
        StartInstallHold();
    else
        EndInstallationHold();
}
