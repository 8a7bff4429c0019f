// The monitor thread: waits on the client's named events and, every 400 ms
// and after most events, polices the window in front. Windows of programs
// that are not allowed are pushed back or closed, allowed ones made
// full-screen, and the kiosk desktop brought back or started again.
#include "Client.h"

#include "ClientLog.h"
#include "ClientResources.h"
#include "ClientRules.h"
#include "ClientSettings.h"
#include "Helper.h"

#include <stdio.h>

static const DWORD PassInterval = 400;
// Passes in a row on the same window before it is left alone.
static const int RepeatLimit = 5;
// Looks for a running allowed program while none runs, 300 ms apart.
static const int RunningRetries = 30;
static const DWORD RunningRetryPause = 300;
static const DWORD CaptionOkButton = 0x80000000;

static HWND g_hLastPolicedWnd;
static int g_RepeatCount;
static RECT g_PrevWorkRect;
static HWND g_hDesktopWindow;

enum PassEnd { PassDone, PassExit };

struct ForegroundWindow {
    HWND Window;
    WCHAR ClassName[64];
    WCHAR Title[64];
    DWORD ProcessId;
    WCHAR Path[MAX_PATH];
};

// The kiosk desktop as last found; looked up again once it has gone, so a
// relaunched desktop is the one brought back.
static HWND DesktopWindow()
{
    if (!g_hDesktopWindow || !IsWindow(g_hDesktopWindow))
        g_hDesktopWindow = FindWindow(DESKTOP_WINDOW_CLASS, nullptr);
    return g_hDesktopWindow;
}

static void ForgetPolicedWindow()
{
    g_hLastPolicedWnd = nullptr;
    g_RepeatCount = 0;
}

static void ProcessPath(DWORD pid, WCHAR (&path)[MAX_PATH])
{
    path[0] = 0;
    if (!pid || GetModuleFileName(reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(pid)), path,
                                  MAX_PATH) == 0)
        path[0] = 0;
}

static DWORD WindowProcess(HWND window)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

// Class and title are read without a message to the window's program.
static void ReadForeground(HWND window, ForegroundWindow &front)
{
    front.Window = window;
    front.ClassName[0] = front.Title[0] = 0;
    GetClassName(window, front.ClassName, 64);
    InternalGetWindowText(window, front.Title, 64);
    front.ProcessId = WindowProcess(window);
    ProcessPath(front.ProcessId, front.Path);
}

// A window of another program is moved without waiting for that program.
static void PlaceForeignWindow(HWND window, HWND after, int x, int y, int width, int height,
                               UINT flags)
{
    SetWindowPos(window, after, x, y, width, height, flags | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
}

static void UpdateScreenSize()
{
    g_WorkRect.right = GetSystemMetrics(SM_CXSCREEN);
    g_WorkRect.bottom = GetSystemMetrics(SM_CYSCREEN);
    if (!EqualRect(&g_WorkRect, &g_PrevWorkRect)) {
        ForgetPolicedWindow();
        g_PrevWorkRect = g_WorkRect;
    }
}

static bool RefuseIncomingCall()
{
    HWND call = FindWindow(L"Dialog", L"Phone - Incoming");
    if (!call)
        call = FindWindow(L"Dialog", L"Telefoon - inkomend");
    if (!call || !IsWindowVisible(call))
        return false;
    ShowWindowAsync(call, SW_HIDE);
    keybd_event(VK_F4, 0, 0, 0);
    keybd_event(VK_F4, 0, KEYEVENTF_KEYUP, 0);
    return true;
}

// The desktop is asked for on the main thread without waiting there: the
// launch waits for the desktop's window (some 75 seconds at most), and the
// policing goes on meanwhile. One request waits at a time.
static void RequestRelaunch()
{
    ShowBackdrop();
    Sleep(0);
    if (g_bLaunchInProgress || g_bLeavingKiosk ||
        InterlockedCompareExchange(&g_bRelaunchAsked, 1, 0) != 0)
        return;
    if (!PostMessageW(g_hMainWnd, WM_RELAUNCHTARGET, 0, 0))
        InterlockedExchange(&g_bRelaunchAsked, 0);
}

// While no allowed program runs, the backdrop is shown and the scan
// repeated; then, once the desktop's window is gone, it is started again.
// The pauses end early when the kiosk is to end, and when the administrator
// asks to log on, which the thread's next wait then serves.
static PassEnd WaitForAllowedProgram(bool &stopPass)
{
    stopPass = false;
    int running = ScanProcesses();
    HANDLE wake[2] = {g_hExitEvent, g_hAdminLogonEvent};
    for (int retry = 0; running <= 0 && retry < RunningRetries; ++retry) {
        ShowBackdrop();
        DWORD woken = WaitForMultipleObjects(2, wake, FALSE, RunningRetryPause);
        if (woken == WAIT_OBJECT_0 + 1) {
            stopPass = true;
            return PassDone;
        }
        if (woken != WAIT_TIMEOUT)
            return PassExit;
        running = ScanProcesses();
    }
    if (running > 0)
        return PassDone;
    stopPass = true;
    if (!IsWindow(g_hAppHWnd))
        RequestRelaunch();
    return PassDone;
}

// A system window in front counts as the device's own only when it is what
// that system shows: visible, and of its window process. Another program's
// window of the same class and title, hidden or in front, is policed like
// any other, so no program can stop the policing by making one.
static bool IsPermittedSystemWindow(const ForegroundWindow &front)
{
    if (!IsSystemWindowIdentity(front.ClassName, front.Title) || !IsWindowVisible(front.Window))
        return false;
    DWORD system = FindProcessIdByName(L"gwes.exe");
    return system && front.ProcessId == system;
}

static void TreatAllowed(const ForegroundWindow &front, bool systemWindow, const AppEntry *entry)
{
    HWND target = front.Window;
    if (!systemWindow && entry && entry->Fullscreen) {
        g_hLastPolicedWnd = target;
        return;
    }
    int width = g_WorkRect.right - g_WorkRect.left, height = g_WorkRect.bottom - g_WorkRect.top;
    bool captionOk = (GetWindowLongW(target, GWL_EXSTYLE) & CaptionOkButton) != 0;
    if (!captionOk) {
        if (front.ProcessId && front.ProcessId == RecordedProcessId(0)) {
            SHFullScreen(target, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON);
            if (g_hTaskbarWnd)
                ShowWindowAsync(g_hTaskbarWnd, SW_HIDE);
        }
        PlaceForeignWindow(target, nullptr, g_WorkRect.left, g_WorkRect.top, width, height,
                           SWP_NOZORDER);
    }
    g_hLastPolicedWnd = target;
}

static bool IsShellWithoutReturn(const WCHAR *className)
{
    static const WCHAR *const shells[] = {L"VISTREL", L"MarivantClient", L"Manilla", L"Manila",
                                          L"MAINAPP"};
    for (const WCHAR *shell : shells)
        if (wcscmp(className, shell) == 0)
            return true;
    return false;
}

// The first visible window below, of another program.
static HWND FindReturnWindow(const ForegroundWindow &front)
{
    if (IsShellWithoutReturn(front.ClassName))
        return nullptr;
    for (HWND w = GetWindow(front.Window, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
        if (IsWindowVisible(w) && WindowProcess(w) != front.ProcessId)
            return w;
    return nullptr;
}

static void TreatUnauthorized(const ForegroundWindow &front, bool refusedByTitle,
                              const DeviceSettings &settings)
{
    if (settings.Log.EnableLogging && wcscmp(front.Title, CLIENT_WINDOW_NAME) != 0 &&
        wcscmp(front.Title, L"@") != 0)
        ClientLogLine(UnauthorizedWindowLine(front.Path, front.Title, front.ClassName).c_str());
    if (wcscmp(front.Title, L"______") == 0) {
        HWND desktop = FindWindow(DESKTOP_WINDOW_CLASS, nullptr);
        if (desktop) {
            ClientLog("Back to VISTREL\n");
            BringToFrontActivated(desktop);
        }
        return;
    }
    HWND back = FindReturnWindow(front);
    g_hLastPolicedWnd = back;
    if (!back || !IsWindow(back)) {
        RequestRelaunch();
        return;
    }
    if (refusedByTitle) {
        CloseForeignWindow(front.Window);
        DestroyWindow(front.Window);
        return;
    }
    PlaceForeignWindow(front.Window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE);
    Sleep(0);
    BringToFrontActivated(back);
}

// The client's own full-screen windows, the backdrop and the main window,
// can come to lie over the kiosk desktop in front: a show of the backdrop
// taken up after the desktop came up, or the main window raised with the
// backdrop it owns. The desktop keeps the front, so nothing else is policed,
// and every tap reaches the blank window: the desktop is raised above them.
static void KeepDesktopOnTop(HWND front)
{
    if (!front || front != DesktopWindow())
        return;
    for (HWND above = GetWindow(front, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
        if ((above == g_hBackdropDlg || above == g_hMainWnd) && IsWindowVisible(above)) {
            PlaceForeignWindow(front, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            return;
        }
    }
}

static PassEnd PolicingPass()
{
    DeviceSettings settings = CopySettings();
    UpdateScreenSize();
    if (settings.Misc.DisableActiveSync) {
        HWND activeSync = FindWindow(L"ActiveSync", nullptr);
        if (activeSync)
            CloseForeignWindow(activeSync);
    }
    HWND window = GetForegroundWindow();
    KeepDesktopOnTop(window);
    // Only a real window counts: no window in front is never "left alone".
    g_RepeatCount = window && window == g_hLastPolicedWnd ? g_RepeatCount + 1 : 0;
    if (g_RepeatCount > RepeatLimit)
        return PassDone;
    ForegroundWindow front;
    ReadForeground(window, front);
    // The Today screen, or nothing, in front while the desktop runs: the
    // kiosk desktop comes back. Without a desktop the pass goes on, so that
    // a desktop ended from outside is started again.
    bool today = wcscmp(front.ClassName, L"DesktopExplorerWindow") == 0;
    if ((today || !window) && DesktopWindow()) {
        BringToFrontActivated(g_hDesktopWindow);
        g_hLastPolicedWnd = g_hDesktopWindow;
        return PassDone;
    }
    if (!settings.Phone.Enable && RefuseIncomingCall())
        return PassDone;
    bool stopPass = false;
    if (WaitForAllowedProgram(stopPass) == PassExit)
        return PassExit;
    if (stopPass || !window)
        return PassDone;

    int match = FindApplicationByPath(settings.Main.Applications, front.Path);
    const AppEntry *entry = match >= 0 ? &settings.Main.Applications[match] : nullptr;
    char narrowTitle[2 * 64 + 1];
    Text16ToAnsi(narrowTitle, front.Title);
    bool allowed = entry && TitleRuleAllows(*entry, narrowTitle);
    bool systemWindow = !allowed && IsPermittedSystemWindow(front);
    if (allowed || systemWindow)
        TreatAllowed(front, systemWindow, entry);
    else
        TreatUnauthorized(front, entry != nullptr, settings);
    return PassDone;
}

static void StartResumeApplications()
{
    DeviceSettings settings = CopySettings();
    for (const AppEntry &app : settings.Main.Applications)
        if (app.LaunchAtResume)
            StartProgram(app.Path, app.Parameters, SW_HIDE);
}

// Admin logon on this thread; a wrong code or Cancel brings the desktop back.
// A WM_QUIT that a program posted to this thread would end the keypad at
// once, this time and every time after: it is taken first.
static void RunAdminLogon()
{
    MSG quit;
    while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        ;
    g_bLogonActive = 1;
    INT_PTR result = DialogBoxW(g_hInstance, MAKEINTRESOURCEW(IDD_ADMINLOGON), g_hMainWnd,
                                AdminLogonDlgProc);
    ResetEvent(g_hAdminLogonEvent);
    g_bLogonActive = 0;
    if (result == 2 && DesktopWindow())
        BringToFrontActivated(g_hDesktopWindow);
    ForgetPolicedWindow();
}

// One wait and what follows it; PassExit ends the thread's loop. A wait that
// fails (its handles were closed) ends it too.
static PassEnd ServeEvent(DWORD waited, HANDLE (&events)[6])
{
    switch (waited) {
    case WAIT_OBJECT_0:
    case WAIT_FAILED:
        return PassExit;
    case WAIT_OBJECT_0 + 1:
        RunAdminLogon();
        return PassDone;
    case WAIT_OBJECT_0 + 2:
        ForgetPolicedWindow();
        ResetEvent(events[2]);
        break;
    case WAIT_OBJECT_0 + 3:
        g_hLastPolicedWnd = nullptr;
        ResetEvent(events[3]);
        break;
    case WAIT_OBJECT_0 + 4:
        ResetEvent(events[4]);
        StartResumeApplications();
        break;
    case WAIT_OBJECT_0 + 5:
        ResetEvent(events[5]);
        break;
    default:
        break;
    }
    return PolicingPass();
}

DWORD WINAPI MonitorThread(LPVOID)
{
    HANDLE wakeUp = CreateEventW(nullptr, TRUE, FALSE, WAKEUP_EVENT_NAME);
    HANDLE events[6] = {g_hExitEvent, g_hAdminLogonEvent, g_hRndisEvent,
                        g_hSwitchEvent, wakeUp, g_hWindowChangeEvent};
    if (CopySettings().Misc.DisableActiveSync)
        RegisterRndisNotification();
    DesktopWindow();
    while (ServeEvent(WaitForMultipleObjects(6, events, FALSE, PassInterval), events) == PassDone)
        ;
    BeginLeavingKiosk();
    SHFullScreen(GetForegroundWindow(), SHFS_SHOWTASKBAR | SHFS_SHOWSTARTICON);
    ResetEvent(g_hExitEvent);
    if (wakeUp)
        CloseHandle(wakeUp);
    PostMessageW(g_hMainWnd, WM_COMMAND, IDM_EXITKIOSK, 0);
    return 0;
}
