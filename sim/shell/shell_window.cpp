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
                       WNDPROC proc, DWORD exStyle, DWORD style, RECT rect, HWND owner)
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
    return CreateWindowExW(exStyle, className, title, WS_POPUP | style, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, owner, NULL, instance,
                           NULL);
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
