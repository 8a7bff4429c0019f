// The taskbar "HHTaskBar": the strip across the top of the screen with the
// Start button at its left, the time, and the close button in its right
// corner square, above every other window as on a device.
#include "shell.h"

#define IDT_CLOCK 1

static RECT StartButtonRect(HWND hwnd)
{
    RECT rect;
    GetClientRect(hwnd, &rect);
    rect.right = 2 * rect.bottom;
    return rect;
}

static RECT CloseButtonRect(HWND hwnd)
{
    RECT rect;
    GetClientRect(hwnd, &rect);
    rect.left = rect.right - rect.bottom;
    return rect;
}

static void DrawTaskbar(HWND hwnd, HDC dc, RECT rect)
{
    wchar_t time[32] = L"";
    GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, NULL, NULL, time, 32);
    rect.right -= rect.bottom;
    PaintTextBox(dc, rect, TASKBAR_COLOR, RGB(255, 255, 255), time,
                 DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
    PaintTextBox(dc, StartButtonRect(hwnd), TASKBAR_COLOR, RGB(255, 255, 255), L"Start",
                 DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    PaintTextBox(dc, CloseButtonRect(hwnd), TASKBAR_COLOR, RGB(255, 255, 255), L"X",
                 DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

enum TaskbarButton { NoButton, StartButton, CloseButton };

// The button pressed by the last tap-down; a button acts when the tap is
// released on it, as a device's do.
static TaskbarButton g_pressed = NoButton;

static TaskbarButton ButtonAt(HWND hwnd, POINT point)
{
    RECT start = StartButtonRect(hwnd);
    RECT close = CloseButtonRect(hwnd);
    if (PtInRect(&start, point))
        return StartButton;
    return PtInRect(&close, point) ? CloseButton : NoButton;
}

// The Start button opens the Start menu; the corner button closes the window
// in front.
static void ReleaseTap(HWND hwnd, POINT point)
{
    TaskbarButton button = ButtonAt(hwnd, point);
    bool acts = button != NoButton && button == g_pressed;
    g_pressed = NoButton;
    if (!acts)
        return;
    if (button == StartButton) {
        HWND menu = FindWindowW(L"MSSTARTMENU", NULL);
        if (menu)
            PostMessageW(menu, WM_SHELL_OPENSTARTMENU, 0, 0);
    } else {
        HWND front = GetForegroundWindow();
        if (front && front != hwnd)
            PostMessageW(front, WM_CLOSE, 0, 0);
    }
}

static LRESULT CALLBACK TaskbarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Tests ask whether a message reached this procedure through whatever
    // subclass stands in front of it.
    static const UINT ping = RegisterWindowMessageW(L"MvTaskbarPing");
    if (msg == ping)
        return TASKBAR_PING_ANSWER;
    switch (msg) {
    case WM_CREATE:
        SetTimer(hwnd, IDT_CLOCK, 10000, NULL);
        return 0;
    case WM_TIMER:
        InvalidateRect(hwnd, NULL, FALSE);
        return 0;
    case WM_PAINT:
        PaintWindow(hwnd);
        return 0;
    case WM_WINDOWPOSCHANGING:
        // A device's taskbar never takes the front, even when a program
        // shows it again with SW_SHOW.
        ((WINDOWPOS*)lParam)->flags |= SWP_NOACTIVATE;
        break;
    case WM_LBUTTONDOWN:
        g_pressed = ButtonAt(hwnd, POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)});
        return 0;
    case WM_LBUTTONUP:
        ReleaseTap(hwnd, POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)});
        return 0;
    case WM_DESTROY:
        KillTimer(hwnd, IDT_CLOCK);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND CreateTaskbar(HINSTANCE instance)
{
    RECT rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), ShellBarHeight()};
    return CreateShellWindow(instance, L"HHTaskBar", L"", TaskbarWndProc, DrawTaskbar,
                             WS_EX_TOPMOST | WS_EX_NOACTIVATE, WS_VISIBLE, rect, NULL);
}
