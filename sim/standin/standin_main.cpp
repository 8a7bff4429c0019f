// A device program's stand-in (see standin.h). Its main window shows the
// command line it was given in a static child, where a test can read it,
// and counts the keys that reach it; closing the main window ends the
// program.
#include "standin.h"
#include <shellapi.h>

static void CountKey(HWND hwnd, WPARAM key)
{
    wchar_t name[16];
    wsprintfW(name, STANDIN_KEY_PROPERTY, (unsigned)(key & 0xFF));
    SetPropW(hwnd, name, (HANDLE)((UINT_PTR)GetPropW(hwnd, name) + 1));
}

static LRESULT CALLBACK StandInWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY && GetWindow(hwnd, GW_OWNER) == NULL) {
        PostQuitMessage(0);
        return 0;
    }
    if (msg == WM_KEYDOWN)
        CountKey(hwnd, wParam);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

static const wchar_t* ProgramName()
{
    static wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(NULL, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return L"";
    const wchar_t* name = path;
    for (const wchar_t* p = path; *p; ++p) {
        if (*p == L'\\' || *p == L'/')
            name = p + 1;
    }
    return name;
}

// The work area of a device program: the screen between the taskbar and
// the soft-key bar, both 26 pixels at 96 DPI.
static RECT ProgramArea()
{
    HDC dc = GetDC(NULL);
    int bar = MulDiv(26, GetDeviceCaps(dc, LOGPIXELSY), 96);
    ReleaseDC(NULL, dc);
    RECT area = {0, bar, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) - bar};
    return area;
}

static HWND CreateTopWindow(HINSTANCE instance, const wchar_t* className, const wchar_t* title,
                            DWORD style, HWND owner, DWORD exStyle = 0)
{
    RECT area = ProgramArea();
    return CreateWindowExW(exStyle, className, title, WS_POPUP | style, area.left, area.top,
                           area.right - area.left, area.bottom - area.top, owner, NULL, instance,
                           NULL);
}

static bool CreateStandInWindows(HINSTANCE instance, const StandInOptions& options, bool visible)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = StandInWndProc;
    wc.hInstance = instance;
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = options.className;
    DWORD shown = visible ? WS_VISIBLE : 0;
    DWORD exStyle = options.okButton ? STANDIN_EX_CAPTIONOKBTN : 0;
    HWND main = RegisterClassW(&wc) ? CreateTopWindow(instance, options.className, options.title,
                                                      shown, NULL, exStyle)
                                    : NULL;
    if (!main)
        return false;
    RECT area;
    GetClientRect(main, &area);
    CreateWindowExW(0, L"Static", GetCommandLineW(), WS_CHILD | WS_VISIBLE, 0, 0, area.right,
                    area.bottom, main, NULL, instance, NULL);
    for (int i = 0; i < options.ownedCount; ++i) {
        if (!CreateTopWindow(instance, options.className, options.owned[i],
                             WS_CAPTION | WS_VISIBLE, main))
            return false;
    }
    // Dialogs of the desktop's dialog class, which a lookup of "Dialog" finds.
    DWORD dialogShown = options.hiddenDialogs ? 0 : WS_VISIBLE;
    for (int i = 0; i < options.dialogCount; ++i) {
        if (!CreateTopWindow(instance, WC_DIALOG, options.dialogs[i], WS_CAPTION | dialogShown,
                             NULL))
            return false;
    }
    return true;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    const Role& role = RoleOf(ProgramName());
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    StandInOptions options;
    bool parsed = argv && ParseStandInOptions(argc, argv, role, &options);
    LocalFree(argv);
    if (!parsed)
        return 2;
    // Runs until it is ended, as a program still starting would.
    if (options.noWindow)
        Sleep(INFINITE);
    if (!CreateStandInWindows(instance, options, role.visible))
        return 2;
    if (options.start[0])
        ShellExecuteW(NULL, L"open", options.start, NULL, NULL, SW_SHOW);
    if (options.hang)
        Sleep(INFINITE);
    MSG msg;
    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
