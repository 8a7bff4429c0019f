// The kiosk desktop: a full-screen window of icons for the allowed
// applications, started by the lockdown client. Start and end of the
// program, top to bottom.
#include <ce/ce.h>
#include <commctrl.h>
#include <objbase.h>

#include "Desktop.h"
#include "DesktopLayout.h"
#include "DesktopMessages.h"
#include "DesktopResources.h"
#include "DesktopWindow.h"
#include "Helper.h"

static int GetScreenDpi()
{
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// A second start only brings the running desktop to the front.
static bool BringRunningDesktopToFront(const WCHAR *className, bool activateForm)
{
    HWND running = FindWindow(className, nullptr);
    if (!running)
        return false;
    ULONG_PTR handle = reinterpret_cast<ULONG_PTR>(running) | (activateForm ? 1 : 0);
    SetForegroundWindow(reinterpret_cast<HWND>(handle));
    return true;
}

static BOOL InitDesktopInstance(HINSTANCE instance, int showCommand)
{
    g_hInst = instance;
    WCHAR className[256] = {}, title[256] = {};
    LoadStringW(instance, IDS_WINDOW_CLASS, className, 256);
    LoadStringW(instance, IDS_APP_TITLE, title, 256);
    InitCommonControls();
    if (BringRunningDesktopToFront(className, true))
        return FALSE;
    RegisterMainWindowClass(instance, className);
    g_BarHeight = BarHeightForDpi(g_ScreenDpi);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    LoadDesktopSettings();
    g_ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
    g_ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
    // WS_POPUP: a top-level window without a caption, as a device's
    // WS_VISIBLE-only window is; the PC would add a caption to it.
    HWND window = CreateWindowExW(0, className, title, WS_POPUP | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, g_ScreenWidth,
                                  g_ScreenHeight, nullptr, nullptr, instance, nullptr);
    if (!window)
        return FALSE;
    SetWindowTextW(window, L" ");
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return TRUE;
}

// Accelerators act only on keys addressed to the main window itself.
static int RunMessageLoop(HINSTANCE instance)
{
    HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_ACCELERATORS));
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (TranslateAcceleratorW(msg.hwnd, accelerators, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand)
{
    WCHAR className[256] = {};
    LoadStringW(instance, IDS_WINDOW_CLASS, className, 256);
    if (BringRunningDesktopToFront(className, false))
        return 0;
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
    if (!InitCommonControlsEx(&controls))
        return E_FAIL;
    g_ScreenDpi = GetScreenDpi();
    g_IconSize = IconSizeForDpi(g_ScreenDpi);
    GetModuleFileName(nullptr, g_ModulePath, MAX_PATH);
    g_StartedMsg = RegisterWindowMessageW(KIOSKDESKTOP_STARTED_NAME);
    if (!InitDesktopInstance(instance, showCommand))
        return 0;
    int exitCode = RunMessageLoop(instance);
    CoUninitialize();
    return exitCode;
}
