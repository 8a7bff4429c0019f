// The Today screen, the shell's desktop window "DesktopExplorerWindow" titled
// "Desktop": the whole screen behind the bars, showing the date.
#include "shell.h"

static void DrawToday(HWND, HDC dc, RECT rect)
{
    wchar_t date[64] = L"";
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, NULL, NULL, date, 64);
    int bar = ShellBarHeight();
    RECT line = {bar / 4, bar, rect.right, 2 * bar};
    PaintTextBox(dc, rect, TODAY_COLOR, RGB(0, 0, 0), L"", 0);
    PaintTextBox(dc, line, TODAY_COLOR, RGB(0, 0, 0), date, DT_SINGLELINE | DT_VCENTER);
}

HWND CreateToday(HINSTANCE instance)
{
    RECT rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return CreateShellWindow(instance, L"DesktopExplorerWindow", L"Desktop", PaintOnlyWndProc,
                             DrawToday, 0, WS_VISIBLE, rect, NULL);
}
