// The Today screen, the shell's desktop window "DesktopExplorerWindow" titled
// "Desktop": the whole screen behind the bars, showing the date.
#include "shell.h"

static void PaintToday(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rect;
    GetClientRect(hwnd, &rect);
    wchar_t date[64] = L"";
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, NULL, NULL, date, 64);
    int bar = ShellBarHeight();
    RECT line = {bar / 4, bar, rect.right, 2 * bar};
    PaintTextBox(dc, rect, TODAY_COLOR, RGB(0, 0, 0), L"", 0);
    PaintTextBox(dc, line, TODAY_COLOR, RGB(0, 0, 0), date, DT_SINGLELINE | DT_VCENTER);
    EndPaint(hwnd, &ps);
}

static LRESULT CALLBACK TodayWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PaintToday(hwnd);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND CreateToday(HINSTANCE instance)
{
    RECT rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return CreateShellWindow(instance, L"DesktopExplorerWindow", L"Desktop", TodayWndProc, 0,
                             WS_VISIBLE, rect, NULL);
}
