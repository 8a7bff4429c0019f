// The lockdown client: puts the device into kiosk mode from the settings
// file, starts the kiosk desktop, and restores the device when the kiosk
// ends. Start and end of the program, top to bottom.
#include "Client.h"

#include "ClientLog.h"
#include "ClientResources.h"
#include "ClientRules.h"
#include "ClientSettings.h"
#include "Helper.h"

#include <stdio.h>

static const WCHAR PolicyKey[] = L"Security\\Policies\\Policies";
static const WCHAR PolicyValue[] = L"0000101a";   // prompt before unsigned programs; 1 = no
// How long the shutdown waits for the monitor thread to leave its loop: a
// pass takes well under this unless it is inside the logon dialog.
static const DWORD MonitorEndWait = 3000;
// How long it waits for the phone watcher, which ends within moments of the
// exit event.
static const DWORD ThreadEndWait = 5000;

static BOOL g_bPolicyChanged;
static DWORD g_dwPolicyBefore;

static void EndCabInstaller()
{
    HWND installer = FindWindow(L"MSWCELOAD", nullptr);
    DWORD pid = 0;
    if (installer)
        GetWindowThreadProcessId(installer, &pid);
    if (pid)
        EndProcess(pid);
}

static void LogVersion()
{
    WCHAR version[64] = {};
    GetOwnFileVersion(version);
    char narrow[64];
    Text16ToAnsi(narrow, version);
    ClientLog("Marivant version: %s\n", narrow);
}

static HANDLE CreateNamedEvent(const WCHAR *name)
{
    return CreateEventW(nullptr, TRUE, FALSE, name);
}

static void CreateClientEvents()
{
    g_hExitEvent = CreateNamedEvent(EXIT_EVENT_NAME);
    g_hAdminLogonEvent = CreateNamedEvent(ADMINLOGON_EVENT_NAME);
    g_hSwitchEvent = CreateNamedEvent(SWITCH_EVENT_NAME);
    g_hRndisEvent = CreateNamedEvent(RNDIS_EVENT_NAME);
    g_hWindowChangeEvent = CreateNamedEvent(WINDOW_CHANGE_EVENT_NAME);
}

// The unsigned-program prompt is turned off while the kiosk runs, and put
// back at the end only when this client turned it off.
static void RelaxSecurityPolicy()
{
    BYTE value[4] = {};
    if (GetRegistryValue(HKEY_LOCAL_MACHINE, PolicyKey, PolicyValue, value) != ERROR_SUCCESS)
        return;
    DWORD before;
    memcpy(&before, value, sizeof before);
    if (before == 1)
        return;
    if (SetRegistryDword(HKEY_LOCAL_MACHINE, PolicyKey, PolicyValue, 1) == ERROR_SUCCESS) {
        g_bPolicyChanged = TRUE;
        g_dwPolicyBefore = before;
    }
}

static void RegisterWakeUp()
{
    WCHAR application[128];
    swprintf(application, 128, L"%ls%ls", NAMED_EVENT_PREFIX, WAKEUP_EVENT_NAME);
    CeRunAppAtEvent(application, NOTIFICATION_EVENT_NONE);
    CeRunAppAtEvent(application, NOTIFICATION_EVENT_WAKEUP);
}

static void CloseEventHandle(HANDLE &event)
{
    if (event)
        CloseHandle(event);
    event = nullptr;
}

// Waits for the thread to end, within the bound, serving the messages that
// other threads send this one meanwhile: a thread that waits on this one
// gets its answer and can end.
static void JoinThread(HANDLE &thread, DWORD ms)
{
    if (!thread)
        return;
    DWORD start = GetTickCount();
    for (DWORD elapsed = 0; elapsed < ms; elapsed = GetTickCount() - start) {
        if (MsgWaitForMultipleObjects(1, &thread, FALSE, ms - elapsed, QS_SENDMESSAGE) !=
            WAIT_OBJECT_0 + 1)
            break;
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    CloseHandle(thread);
    thread = nullptr;
}

// The monitor thread leaves its loop on the exit event; it is waited for
// (within a bound) before the taskbar is shown again, as a pass still
// running could hide it after the show, and before its handles close.
static void StopMonitorThread()
{
    if (g_hExitEvent)
        SetEvent(g_hExitEvent);
    JoinThread(g_hMonitorThread, MonitorEndWait);
}

// The leaving flag, set by now, ends the phone watcher's looks within a
// pause; a hot key it is registering meanwhile asks this thread.
static void StopPhoneWatcher()
{
    JoinThread(g_hPhoneWatchThread, ThreadEndWait);
}

static void CloseClientEvents()
{
    CloseEventHandle(g_hExitEvent);
    CloseEventHandle(g_hSwitchEvent);
    CloseEventHandle(g_hRndisEvent);
    CloseEventHandle(g_hAdminLogonEvent);
    CloseEventHandle(g_hWindowChangeEvent);
    ClientLog("Closing event handles\n");
}

// The main window is gone by now on most ways out; the shell call then
// goes through the taskbar itself, or the Start icon would stay hidden.
// The input-panel button that the kiosk hid comes back too.
static void ShowTaskbarAgain()
{
    if (!g_hTaskbarWnd)
        return;
    HWND anchor = IsWindow(g_hMainWnd) ? g_hMainWnd : g_hTaskbarWnd;
    SHFullScreen(anchor, SHFS_SHOWTASKBAR | SHFS_SHOWSTARTICON | SHFS_SHOWSIPBUTTON);
    EnableWindow(g_hTaskbarWnd, TRUE);
    ShowWindow(g_hTaskbarWnd, SW_SHOW);
    ClientLog("Showing Taskbar and Start Icon\n");
}

// What the client changed is put back, in this order, whichever way the
// kiosk ended.
static void RestoreDevice()
{
    // A WM_QUIT from outside starts the way out here.
    BeginLeavingKiosk();
    if (g_hBackdropDlg)
        DestroyWindow(g_hBackdropDlg);
    g_hBackdropDlg = nullptr;
    if (g_DeviceSettings.Misc.DisableAutorun) {
        BlockAutorun(0);
        ClientLog("Re-enabled Autorun\n");
    }
    StopMonitorThread();
    StopPhoneWatcher();
    EndInstallationHold();
    // Whichever way the kiosk ends, its desktop goes with it.
    CloseAppWindows();
    UnsubclassTaskbar();
    ShowTaskbarAgain();
    CloseClientEvents();
    if (g_bPolicyChanged)
        SetRegistryDword(HKEY_LOCAL_MACHINE, PolicyKey, PolicyValue, g_dwPolicyBefore);
    LockStartMenu(0);
    RemoveKeyboardHook();
    ReturnPhoneKeys();
    UnsubclassPhoneWindow();
    DeleteFileW(CleanExitMarker);
    ClientLog("Logging Ended\n\n");
    EndClientLog();
}

// Continue ends the CAB installer that ran the installation; FALSE when
// the client is not to start.
static BOOL ConfirmStartAfterInstall(HINSTANCE instance)
{
    if (!g_DeviceSettings.Misc.AskUserToLaunchMarivant)
        return FALSE;
    DialogBoxW(instance, MAKEINTRESOURCEW(IDD_INSTALLPROMPT), nullptr, InstallPromptDlgProc);
    if (!g_bInstallContinue)
        return FALSE;
    EndCabInstaller();
    return TRUE;
}

// The Start menu lock and the lockdown features of a start that ends before
// its window exists are undone: nothing of an ended process may stay
// subclassed or held. The lines it logged are written.
static void UndoEarlyLocks()
{
    LockStartMenu(0);
    RemoveKeyboardHook();
    if (g_DeviceSettings.Misc.DisableAutorun)
        BlockAutorun(0);
    if (g_bPolicyChanged)
        SetRegistryDword(HKEY_LOCAL_MACHINE, PolicyKey, PolicyValue, g_dwPolicyBefore);
    CloseEventHandle(g_hExitEvent);
    CloseEventHandle(g_hSwitchEvent);
    CloseEventHandle(g_hRndisEvent);
    CloseEventHandle(g_hAdminLogonEvent);
    CloseEventHandle(g_hWindowChangeEvent);
    EndClientLog();
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int showCommand)
{
    ClientCommand switchGiven = ParseClientCommandLine(commandLine);
    if (switchGiven == CommandReboot) {
        RebootByOsVersion();
        return 0;
    }
    g_bStartupSwitch = switchGiven == CommandStartup;
    DWORD length = GetModuleFileName(nullptr, g_szClientPath, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        g_szClientPath[0] = 0;
    if (ApplySettings() == -1) {
        MessageBoxW(nullptr, L"Install Marivant cab again.", L"Error", MB_OK);
        return 0;
    }
    if (switchGiven == CommandAfterInstall && !ConfirmStartAfterInstall(instance))
        return 0;

    ClientLog("Logging Started\n");
    LogVersion();
    CreateClientEvents();
    RelaxSecurityPolicy();
    LockStartMenu(1);
    EnableLockdownFeatures();
    RegisterWakeUp();
    g_uKioskDesktopStartedMsg = RegisterWindowMessageW(KIOSKDESKTOP_STARTED_NAME);
    if (!InitClientInstance(instance, showCommand)) {
        UndoEarlyLocks();
        return 0;
    }
    int exitCode = RunClientMessageLoop();
    RestoreDevice();
    return exitCode;
}
