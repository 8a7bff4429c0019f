// The Today screen's soft-key bar "MS_SOFTKEY_CE_1.0" along the bottom of the
// screen, owned by the desktop window and made on its thread, as the client's
// "-startup" toggle finds it.
#include "shell.h"

static LRESULT CALLBACK SoftKeyBarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rect;
        GetClientRect(hwnd, &rect);
        PaintTextBox(dc, rect, SOFTKEY_COLOR, RGB(255, 255, 255), L"", 0);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND CreateSoftKeyBar(HINSTANCE instance, HWND today)
{
    int height = GetSystemMetrics(SM_CYSCREEN);
    RECT rect = {0, height - ShellBarHeight(), GetSystemMetrics(SM_CXSCREEN), height};
    return CreateShellWindow(instance, L"MS_SOFTKEY_CE_1.0", L"", SoftKeyBarWndProc,
                             WS_EX_NOACTIVATE, WS_VISIBLE, rect, today);
}
