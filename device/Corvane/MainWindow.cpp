// The client's full-screen main window: its set-up, its procedure, and the
// launch of the kiosk desktop as application 0 with the monitor thread.
#include "Client.h"

#include "ClientLog.h"
#include "ClientResources.h"
#include "ClientRules.h"
#include "ClientSettings.h"
#include "Helper.h"

#include <shellapi.h>
#include <stdio.h>

#include <vector>

static SHACTIVATEINFO g_ActivateInfo;

void BringToFrontActivated(HWND window)
{
    SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(window) | 1));
}

void GetOwnFileVersion(WCHAR (&version)[64])
{
    DWORD unused = 0;
    DWORD size = GetFileVersionInfoSizeW(g_szClientPath, &unused);
    if (size == 0)
        return;
    std::vector<BYTE> data(size);
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    if (!GetFileVersionInfoW(g_szClientPath, 0, size, data.data()) ||
        !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&fixed), &length) ||
        length < sizeof *fixed)
        return;
    FormatFileVersion(version, fixed->dwFileVersionMS, fixed->dwFileVersionLS);
}

// A second client ends the running kiosk and then itself.
static BOOL EndRunningClient(const WCHAR *className, const WCHAR *title)
{
    HWND running = FindWindow(className, title);
    if (!running)
        return FALSE;
    if (g_hTaskbarWnd) {
        EnableWindow(g_hTaskbarWnd, TRUE);
        ShowWindow(g_hTaskbarWnd, SW_SHOW);
        UpdateWindow(g_hTaskbarWnd);
    }
    BringToFrontActivated(running);
    SendMessageW(running, WM_COMMAND, IDM_EXITKIOSK, 0);
    return TRUE;
}

BOOL InitClientInstance(HINSTANCE instance, int)
{
    g_hInstance = instance;
    WCHAR className[100] = {}, title[100] = {};
    LoadStringW(instance, IDS_WINDOW_CLASS, className, 100);
    LoadStringW(instance, IDS_APP_TITLE, title, 100);
    g_hTaskbarWnd = FindWindow(L"HHTaskBar", nullptr);
    if (EndRunningClient(className, title))
        return FALSE;
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    SetRect(&g_WorkRect, 0, 0, width, height);
    if (g_hTaskbarWnd) {
        ShowWindow(g_hTaskbarWnd, SW_SHOW);
        UpdateWindow(g_hTaskbarWnd);
    }
    SubclassTaskbar();
    RegisterMainWindowClass(instance, className);
    FILE *marker = _wfopen(CleanExitMarker, L"w");
    if (marker)
        fclose(marker);
    if (g_bStartupSwitch)
        StartupToggleShellWindows();
    // WS_POPUP: a top-level window without a caption, as a device's
    // WS_VISIBLE-only window is; the PC would add a caption to it.
    HWND window = CreateWindowExW(0, className, title, WS_POPUP | WS_VISIBLE, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                  instance, nullptr);
    if (!window) {
        // No shutdown follows: what this start put on the device goes now.
        UnsubclassTaskbar();
        DeleteFileW(CleanExitMarker);
        return FALSE;
    }
    MoveWindow(window, 0, 0, width, height, TRUE);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return TRUE;
}

// The first top-level window of the process, visible or not.
static BOOL CALLBACK FindProcessWindowEnumProc(HWND window, LPARAM processId)
{
    g_hAppHWnd = nullptr;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != static_cast<DWORD>(processId))
        return TRUE;
    g_hAppHWnd = window;
    return FALSE;
}

// A snapshot that cannot be had is tried again, a bounded number of times.
static HANDLE TakeProcessSnapshot()
{
    const int tries = 50;
    for (int i = 0; i < tries; ++i) {
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS | TH32CS_SNAPNOHEAPS, 0);
        if (snapshot != INVALID_HANDLE_VALUE)
            return snapshot;
        Sleep(100);
    }
    return INVALID_HANDLE_VALUE;
}

static DWORD FindProcessOfProgram(const WCHAR *path)
{
    HANDLE snapshot = TakeProcessSnapshot();
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    const WCHAR *name = PathFileName(path);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    DWORD pid = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !pid;
         more = Process32NextW(snapshot, &entry)) {
        if (Text16EqualNoCase(PathFileName(entry.szExeFile), name))
            pid = entry.th32ProcessID;
    }
    CloseToolhelp32Snapshot(snapshot);
    return pid;
}

void BeginLeavingKiosk()
{
    InterlockedExchange(&g_bLeavingKiosk, 1);
}

// Once the kiosk is being left no monitor starts: the shutdown joins the
// one that runs, and a later one would police after the restore.
static void StartMonitorThread()
{
    if (g_bLeavingKiosk)
        return;
    if (!g_hMonitorThread)
        g_hMonitorThread = CreateThread(nullptr, 0, MonitorThread, nullptr, 0, &g_MonitorThreadId);
    if (g_hMonitorThread)
        SetThreadPriority(g_hMonitorThread, THREAD_PRIORITY_TIME_CRITICAL);
}

// Up to 10 looks, 150 ms apart, for a window of the desktop's process.
static BOOL FindDesktopWindow()
{
    g_hAppHWnd = nullptr;
    for (int attempt = 0; attempt < 10; ++attempt) {
        EnumWindows(FindProcessWindowEnumProc, g_AppPid);
        if (g_hAppHWnd) {
            BringToFrontActivated(g_hAppHWnd);
            if (g_hTaskbarWnd)
                ShowWindow(g_hTaskbarWnd, SW_HIDE);
            return TRUE;
        }
        Sleep(150);
    }
    return FALSE;
}

INT32 LaunchMainTarget()
{
    if (g_bLeavingKiosk)
        return -1;
    g_bLaunchInProgress = 1;
    // A window of an earlier desktop must not pass for the new one's.
    g_hAppHWnd = nullptr;
    AppEntry desktop;
    if (!g_DeviceSettings.Main.Applications.empty())
        desktop = g_DeviceSettings.Main.Applications[0];
    // A second start of a running desktop would only bring it to the front,
    // which the passes below do; started all the same, it could come up as
    // a desktop of its own after the running one was closed at the end.
    if (!FindWindow(DESKTOP_WINDOW_CLASS, nullptr))
        StartProgram(desktop.Path, nullptr, SW_HIDE);
    for (int pass = 0; pass < 50 && !g_hAppHWnd; ++pass) {
        g_AppPid = FindProcessOfProgram(desktop.Path);
        if (g_AppPid)
            FindDesktopWindow();
    }
    // Whether or not the desktop came up: the monitor polices, relaunches
    // it and serves the logon and exit events from the first attempt on.
    StartMonitorThread();
    g_bLaunchInProgress = 0;
    if (!g_hAppHWnd) {
        if (g_hTaskbarWnd)
            EnableWindow(g_hTaskbarWnd, TRUE);
        OutputDebugStringW(L"Failed to launch main target application\r\n");
        return -1;
    }
    return 0;
}

// The installation hold starts here, before the first activation launches
// the kiosk desktop, which can take long.
static void OnCreate(HWND hwnd)
{
    g_hMainWnd = hwnd;
    BlockInstallation();
    g_hPhoneWatchThread = CreateThread(nullptr, 0, PhoneWatchThread, &g_hMainWnd, 0, nullptr);
    g_hBackdropDlg = CreateDialogW(g_hInstance, MAKEINTRESOURCEW(IDD_BACKDROP), hwnd,
                                   BackdropDlgProc);
}

static void OnActivate(HWND hwnd, WPARAM wParam)
{
    if (LOWORD(wParam) == WA_ACTIVE)
        SendMessageW(hwnd, WM_FIRSTACTIVATE, 0, 0);
    if (g_hTaskbarWnd) {
        ShowWindow(g_hTaskbarWnd, SW_HIDE);
        UpdateWindow(g_hTaskbarWnd);
    }
}

// The code's hash is compared only when the payload is a terminated text.
static void OnCopyData(const COPYDATASTRUCT *data)
{
    WCHAR code[132];
    if (!data || !AdminCodeFromPayload(data->lpData, data->cbData, code, 132))
        return;
    if (CheckAdminCodeNow(code) == 1) {
        BeginLeavingKiosk();
        SetEvent(g_hExitEvent);
        PostQuitMessage(0);
    }
}

static void OnExitKiosk(HWND hwnd)
{
    BeginLeavingKiosk();
    if (g_hTaskbarWnd) {
        EnableWindow(g_hTaskbarWnd, TRUE);
        ShowWindow(g_hTaskbarWnd, SW_SHOW);
        UpdateWindow(g_hTaskbarWnd);
    }
    CloseAppWindows();
    DestroyWindow(hwnd);
}

static void OnOk(HWND hwnd)
{
    BeginLeavingKiosk();
    if (g_hTaskbarWnd) {
        SHFullScreen(hwnd, SHFS_SHOWTASKBAR | SHFS_SHOWSTARTICON);
        EnableWindow(g_hTaskbarWnd, TRUE);
        ShowWindow(g_hTaskbarWnd, SW_SHOW);
    }
    SendMessageW(hwnd, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
    DestroyWindow(hwnd);
}

static LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOk(hwnd);
        return 0;
    case IDM_ABOUT:
        DialogBoxW(g_hInstance, MAKEINTRESOURCEW(IDD_ABOUT), hwnd, AboutDlgProc);
        return 0;
    case IDM_EXITKIOSK:
        OnExitKiosk(hwnd);
        return 0;
    default:
        return DefWindowProcW(hwnd, WM_COMMAND, wParam, lParam);
    }
}

// Keys arrive here as hot keys only without the keyboard hook.
static void OnHotKey(LPARAM lParam)
{
    UINT key = HIWORD(lParam);
    if (g_DeviceSettings.Keypad.DisableKeypad && !g_hKeyboardHook &&
        !IsEnabledKey(g_DeviceSettings.Keypad, key))
        ClientLog("[Key Event] : 0x%x\n", key);
}

static LRESULT OnLaunchTarget()
{
    if (g_hAppHWnd)
        return -1;
    g_nAppCount = static_cast<LONG>(g_DeviceSettings.Main.Applications.size());
    LaunchMainTarget();
    Sleep(0);
    return 0;
}

// A reload that cannot read the file keeps the settings in force, here and
// in the desktop, which is then not told to reload.
static void OnReloadSettings()
{
    if (ApplySettings() == -1) {
        ClientLog("Settings reload failed, the settings in force are kept\n");
        return;
    }
    EnableLockdownFeatures();
    BlockInstallation();
    HWND desktop = FindWindow(DESKTOP_WINDOW_CLASS, nullptr);
    if (desktop)
        PostMessageW(desktop, WM_RELOADSETTINGS, 0, 0);
}

// The main thread's messages until WM_QUIT (its wParam is returned). The
// thread also learns here when the keyboard hook's thread ends unasked.
int RunClientMessageLoop()
{
    for (;;) {
        HANDLE hookThread = KeyboardHookThreadHandle();
        DWORD handles = hookThread ? 1 : 0;
        if (MsgWaitForMultipleObjectsEx(handles, &hookThread, INFINITE, QS_ALLINPUT,
                                        MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0 && handles) {
            ReplaceLostKeyboardHook();
            continue;
        }
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                return static_cast<int>(msg.wParam);
            if (g_hBackdropDlg && IsDialogMessageW(g_hBackdropDlg, &msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

WNDPROC MainWindowProcedure()
{
    return MainWndProc;
}

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == g_uKioskDesktopStartedMsg && msg != 0) {
        LaunchAutoStartApps();
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    switch (msg) {
    case WM_CREATE:
        OnCreate(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_ACTIVATE:
        OnActivate(hwnd, wParam);
        return 0;
    case WM_CLOSE:
        return 0;
    case WM_SETTINGCHANGE:
        SHHandleWMSettingChange(hwnd, wParam, lParam, &g_ActivateInfo);
        return 0;
    case WM_COPYDATA:
        OnCopyData(reinterpret_cast<const COPYDATASTRUCT *>(lParam));
        return 0;
    case WM_COMMAND:
        return OnCommand(hwnd, wParam, lParam);
    case WM_HOTKEY:
        OnHotKey(lParam);
        return 0;
    case WM_LAUNCHTARGET:
        return OnLaunchTarget();
    case WM_FIRSTACTIVATE:
        if (!g_bFirstActivated) {
            g_bFirstActivated = TRUE;
            SendMessageW(hwnd, WM_LAUNCHTARGET, 0, 0);
        }
        return 0;
    case WM_RELAUNCHTARGET:
        InterlockedExchange(&g_bRelaunchAsked, 0);
        if (!g_bLaunchInProgress)
            LaunchMainTarget();
        return 0;
    case WM_RELOADSETTINGS:
        OnReloadSettings();
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}
