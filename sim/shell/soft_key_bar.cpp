// The Today screen's soft-key bar "MS_SOFTKEY_CE_1.0" along the bottom of the
// screen, owned by the desktop window and made on its thread, as the client's
// "-startup" toggle finds it.
#include "shell.h"

static void DrawSoftKeyBar(HWND, HDC dc, RECT rect)
{
    PaintTextBox(dc, rect, SOFTKEY_COLOR, RGB(255, 255, 255), L"", 0);
}

HWND CreateSoftKeyBar(HINSTANCE instance, HWND today)
{
    int height = GetSystemMetrics(SM_CYSCREEN);
    RECT rect = {0, height - ShellBarHeight(), GetSystemMetrics(SM_CXSCREEN), height};
    return CreateShellWindow(instance, L"MS_SOFTKEY_CE_1.0", L"", PaintOnlyWndProc,
                             DrawSoftKeyBar, WS_EX_NOACTIVATE, WS_VISIBLE, rect, today);
}
