// The Start menu "MSSTARTMENU" titled "Start": hidden until the taskbar's
// Start button asks it to open, closed again when it loses the foreground.
#include "shell.h"

static void DrawStartMenu(HWND, HDC dc, RECT rect)
{
    PaintTextBox(dc, rect, RGB(255, 255, 255), RGB(0, 0, 0), L"Programs\nSettings\nHelp", DT_LEFT);
    FrameRect(dc, &rect, (HBRUSH)GetStockObject(BLACK_BRUSH));
}

static LRESULT CALLBACK StartMenuWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SHELL_OPENSTARTMENU:
        ShowWindow(hwnd, SW_SHOW);
        SetForegroundWindow(hwnd);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            ShowWindow(hwnd, SW_HIDE);
        return 0;
    case WM_PAINT:
        PaintWindow(hwnd);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND CreateStartMenu(HINSTANCE instance)
{
    int bar = ShellBarHeight();
    RECT rect = {0, bar, GetSystemMetrics(SM_CXSCREEN) / 2, bar + 4 * bar};
    return CreateShellWindow(instance, L"MSSTARTMENU", L"Start", StartMenuWndProc, DrawStartMenu,
                             WS_EX_TOPMOST, 0, rect, NULL);
}
