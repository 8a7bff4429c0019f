// The shell's windows while the kiosk runs: the taskbar's own procedure
// replaced so that only allowed taps and keys reach it, the Start menu
// silenced, and the "-startup" toggle of the shell's windows.
#include "Client.h"

#include "ClientLog.h"
#include "ClientRules.h"
#include "ClientSettings.h"

static WNDPROC g_pfnOldTaskbarProc;
static CRITICAL_SECTION g_TaskbarLock;
// Taps between their entry and their last use of the lock, and whether the
// lock may still be used: it is deleted only once no tap is inside.
static volatile LONG g_TapsInside;
static volatile LONG g_bTaskbarLockLive;
// How long the end of the kiosk waits for a tap inside to leave the lock.
static const DWORD TapLeaveWait = 2000;
static WNDPROC g_pfnOldStartMenuProc;
static HWND g_hDesktopWnd;

// A hot-key id and key that the taskbar does not know: it does nothing.
static const WPARAM NeutralHotKey = 9999;

static LRESULT PassOn(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProc(g_pfnOldTaskbarProc, hwnd, msg, wParam, lParam);
}

// The corner square passes only while an allowed application other than the
// kiosk desktop is in front: its close button then closes that program.
static bool AllowedApplicationInFront(const DeviceSettings &settings)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(GetForegroundWindow(), &pid);
    WCHAR path[MAX_PATH] = {};
    if (!pid || !GetModuleFileName(reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(pid)), path,
                                   MAX_PATH))
        return false;
    int match = FindApplicationByPath(settings.Main.Applications, path);
    return match > 0;
}

static int TitleWidth(HWND taskbar)
{
    HDC dc = GetDC(taskbar);
    SIZE size = {};
    int fit = 0;
    GetTextExtentExPointW(dc, L"WWWWWWWWW", 9, 0, &fit, nullptr, &size);
    ReleaseDC(taskbar, dc);
    return size.cx;
}

// The count goes up before the lock is known to live, so the end of the
// kiosk, which first marks it dead, then waits for the count, never deletes
// it under a tap.
static bool EnterTap()
{
    InterlockedIncrement(&g_TapsInside);
    if (g_bTaskbarLockLive) {
        EnterCriticalSection(&g_TaskbarLock);
        return true;
    }
    InterlockedDecrement(&g_TapsInside);
    return false;
}

static void LeaveTap()
{
    LeaveCriticalSection(&g_TaskbarLock);
    InterlockedDecrement(&g_TapsInside);
}

static LRESULT OnTap(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A tap that comes while the kiosk ends its subclass reaches the taskbar.
    if (!EnterTap())
        return PassOn(hwnd, msg, wParam, lParam);
    DeviceSettings settings = CopySettings();
    RECT bar = {};
    GetWindowRect(hwnd, &bar);
    TaskbarTapZone zone =
        ClassifyTaskbarTap(GetSystemMetrics(SM_CXSCREEN), bar.top, bar.right, bar.bottom,
                           TitleWidth(hwnd), LOWORD(lParam), HIWORD(lParam));
    if (zone == TapStrip && settings.Misc.EnableTaskbar) {
        LRESULT result = PassOn(hwnd, msg, wParam, lParam);
        LeaveTap();
        return result;
    }
    bool passes = zone == TapCorner && AllowedApplicationInFront(settings);
    LeaveTap();
    if (!passes)
        wParam = lParam = 0;
    if (msg == WM_LBUTTONDOWN) {
        ReleaseCapture();
        if (!passes)
            return 0;
    }
    return PassOn(hwnd, msg, wParam, lParam);
}

static LRESULT OnHotKey(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    UINT key = HIWORD(lParam);
    ClientLog("[Key Pressed] : 0x%x\n", key);
    if (TaskbarNeutralisesHotKey(CopySettings(), key))
        return PassOn(hwnd, WM_HOTKEY, NeutralHotKey, MAKELPARAM(LOWORD(lParam), NeutralHotKey));
    return PassOn(hwnd, WM_HOTKEY, wParam, lParam);
}

LRESULT CALLBACK TaskbarSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        return OnTap(hwnd, msg, wParam, lParam);
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (g_hKeyboardHook || !CopySettings().Keypad.DisableKeypad)
            break;
        if (wParam == VK_LWIN)
            return 0;
        return PassOn(hwnd, msg, 0, 0);
    case WM_HOTKEY:
        if (!g_hKeyboardHook)
            return OnHotKey(hwnd, wParam, lParam);
        break;
    }
    return PassOn(hwnd, msg, wParam, lParam);
}

// The lock and the taskbar's own procedure are in place before the first
// message can reach the subclass procedure.
BOOL SubclassTaskbar()
{
    if (g_pfnOldTaskbarProc || !g_hTaskbarWnd)
        return FALSE;
    WNDPROC own = reinterpret_cast<WNDPROC>(GetWindowLongPtr(g_hTaskbarWnd, GWLP_WNDPROC));
    if (!own)
        return FALSE;
    InitializeCriticalSection(&g_TaskbarLock);
    g_bTaskbarLockLive = 1;
    g_pfnOldTaskbarProc = own;
    if (!SetWindowLongPtr(g_hTaskbarWnd, GWLP_WNDPROC,
                          reinterpret_cast<LONG_PTR>(TaskbarSubclassProc))) {
        g_pfnOldTaskbarProc = nullptr;
        g_bTaskbarLockLive = 0;
        DeleteCriticalSection(&g_TaskbarLock);
        return FALSE;
    }
    return TRUE;
}

// A tap inside when the procedure is put back still holds the lock; it is
// deleted once the last one has left (a tap that never leaves keeps it).
static bool WaitForTapsToLeave()
{
    DWORD start = GetTickCount();
    while (g_TapsInside) {
        if (GetTickCount() - start >= TapLeaveWait)
            return false;
        Sleep(1);
    }
    return true;
}

void UnsubclassTaskbar()
{
    if (!g_pfnOldTaskbarProc)
        return;
    ClientLog("Taskbar cleanup\n");
    SetWindowLongPtr(g_hTaskbarWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnOldTaskbarProc));
    InterlockedExchange(&g_bTaskbarLockLive, 0);
    if (WaitForTapsToLeave())
        DeleteCriticalSection(&g_TaskbarLock);
    g_pfnOldTaskbarProc = nullptr;
    ClientLog("Taskbar cleanup completed\n");
}

// While locked the Start menu neither paints nor reacts.
static LRESULT CALLBACK StartMenuSubclassProc(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

static void SwitchStartMenuLock(HWND menu, INT32 on, const char *prefix)
{
    if (on) {
        g_pfnOldStartMenuProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
            menu, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StartMenuSubclassProc)));
        ClientLog(g_pfnOldStartMenuProc ? "%sDisabled StartMenu in WM 6.5\n"
                                        : "%sUnable to disable StartMenu in WM 6.5\n",
                  prefix);
    } else if (g_pfnOldStartMenuProc) {
        SetWindowLongPtr(menu, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnOldStartMenuProc));
        g_pfnOldStartMenuProc = nullptr;
        ClientLog("%sReenabled StartMenu in WM 6.5\n", prefix);
    }
}

void LockStartMenu(INT32 on)
{
    HWND menu = FindWindow(L"MSSTARTMENU", L"Start");
    if (menu) {
        SwitchStartMenuLock(menu, on, "");
        return;
    }
    ClientLog("Unable to find StartMenu in WM 6.5\n");
    menu = FindWindow(L"MSSTARTMENU", nullptr);
    if (menu)
        SwitchStartMenuLock(menu, on, "v2: ");
    else
        ClientLog("v2: Unable to find StartMenu]\n");
}

// The soft-key bar: the top-level window of the desktop window's thread
// whose class is "MS_SOFTKEY_CE_1.0".
static BOOL CALLBACK StartupToggleEnumProc(HWND window, LPARAM found)
{
    DWORD desktopPid = 0, pid = 0;
    DWORD desktopThread = GetWindowThreadProcessId(g_hDesktopWnd, &desktopPid);
    DWORD thread = GetWindowThreadProcessId(window, &pid);
    WCHAR className[64] = {};
    GetClassName(window, className, 64);
    if (pid != desktopPid || thread != desktopThread ||
        !Text16EqualNoCase(className, L"MS_SOFTKEY_CE_1.0"))
        return TRUE;
    *reinterpret_cast<HWND *>(found) = window;
    return FALSE;
}

void StartupToggleShellWindows()
{
    g_hTaskbarWnd = FindWindow(L"HHTaskBar", nullptr);
    g_hDesktopWnd = FindWindow(L"DesktopExplorerWindow", L"Desktop");
    EnableWindow(g_hTaskbarWnd, FALSE);
    EnableWindow(g_hDesktopWnd, FALSE);
    HWND softKeyBar = nullptr;
    if (g_hDesktopWnd)
        EnumWindows(StartupToggleEnumProc, reinterpret_cast<LPARAM>(&softKeyBar));
    if (softKeyBar)
        EnableWindow(softKeyBar, FALSE);
    EnableWindow(g_hTaskbarWnd, TRUE);
    EnableWindow(g_hDesktopWnd, TRUE);
    if (softKeyBar)
        EnableWindow(softKeyBar, TRUE);
}
