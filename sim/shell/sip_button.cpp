// The input-panel button "MS_SIPBUTTON": a small key in the middle of the
// bottom bar, above every other window as on a device.
#include "shell.h"

// A keyboard: a frame with a row of keys and a space bar.
static void DrawSipButton(HWND, HDC dc, RECT rect)
{
    PaintTextBox(dc, rect, SOFTKEY_COLOR, RGB(255, 255, 255), L"", 0);
    InflateRect(&rect, -rect.bottom / 5, -rect.bottom / 5);
    FrameRect(dc, &rect, (HBRUSH)GetStockObject(WHITE_BRUSH));
    int row = rect.top + (rect.bottom - rect.top) / 3;
    RECT keys = {rect.left + 2, row, rect.right - 2, row + 1};
    RECT space = {rect.left + (rect.right - rect.left) / 4, rect.bottom - 3,
                  rect.right - (rect.right - rect.left) / 4, rect.bottom - 2};
    FillRect(dc, &keys, (HBRUSH)GetStockObject(WHITE_BRUSH));
    FillRect(dc, &space, (HBRUSH)GetStockObject(WHITE_BRUSH));
}

HWND CreateSipButton(HINSTANCE instance)
{
    int bar = ShellBarHeight();
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    RECT rect = {(width - 2 * bar) / 2, height - bar, (width + 2 * bar) / 2, height};
    return CreateShellWindow(instance, L"MS_SIPBUTTON", L"MS_SIPBUTTON", PaintOnlyWndProc,
                             DrawSipButton, WS_EX_TOPMOST | WS_EX_NOACTIVATE, WS_VISIBLE, rect,
                             NULL);
}
