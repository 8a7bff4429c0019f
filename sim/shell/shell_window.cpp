#include "shell.h"

static HFONT g_hShellFont;

int ShellDpi()
{
    HDC dc = GetDC(NULL);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(NULL, dc);
    return dpi;
}

int ShellBarHeight()
{
    return MulDiv(26, ShellDpi(), 96);
}

HFONT ShellFont()
{
    if (!g_hShellFont) {
        LOGFONTW font = {};
        font.lfHeight = -MulDiv(9, ShellDpi(), 72);
        font.lfWeight = FW_BOLD;
        lstrcpynW(font.lfFaceName, L"Tahoma", LF_FACESIZE);
        g_hShellFont = CreateFontIndirectW(&font);
    }
    return g_hShellFont;
}

void FreeShellFont()
{
    if (g_hShellFont)
        DeleteObject(g_hShellFont);
    g_hShellFont = NULL;
}

HWND CreateShellWindow(HINSTANCE instance, const wchar_t* className, const wchar_t* title,
                       WNDPROC proc, DrawFunction draw, DWORD exStyle, DWORD style, RECT rect,
                       HWND owner)
{
    WNDCLASSW wc = {};
    if (!GetClassInfoW(instance, className, &wc)) {
        wc.lpfnWndProc = proc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(NULL, IDC_ARROW);
        wc.lpszClassName = className;
        if (!RegisterClassW(&wc))
            return NULL;
    }
    // Without WS_VISIBLE, so that the first paint finds the drawing function.
    HWND hwnd = CreateWindowExW(exStyle, className, title, WS_POPUP, rect.left, rect.top,
                                rect.right - rect.left, rect.bottom - rect.top, owner, NULL,
                                instance, NULL);
    if (hwnd) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, (LONG_PTR)draw);
        if (style & WS_VISIBLE)
            ShowWindow(hwnd, SW_SHOW);
    }
    return hwnd;
}

void PaintWindow(HWND hwnd)
{
    DrawFunction draw = (DrawFunction)GetWindowLongPtrW(hwnd, GWLP_USERDATA);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    if (draw)
        draw(hwnd, dc, client);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK PaintOnlyWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PaintWindow(hwnd);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void PaintTextBox(HDC dc, RECT rect, COLORREF fill, COLORREF ink, const wchar_t* text, UINT format)
{
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    HGDIOBJ oldFont = SelectObject(dc, ShellFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ink);
    DrawTextW(dc, text, -1, &rect, format | DT_NOPREFIX);
    SelectObject(dc, oldFont);
}
