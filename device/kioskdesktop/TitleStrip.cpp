#include "TitleStrip.h"

#include "Desktop.h"
#include "DesktopLayout.h"
#include "DeviceSettings.h"

HFONT CreateTitleFont(HWND hwnd)
{
    HDC dc = GetDC(hwnd);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    LOGFONTW font = {};
    font.lfHeight = TitleFontHeight(GetDeviceCaps(dc, LOGPIXELSY));
    font.lfWeight = FW_BOLD;
    // The family of the DC's font; its pitch bits are left out: in a text
    // metric they mean the opposite of a font request's, and the PC's font
    // mapper would then pass over Tahoma for a fixed-pitch face.
    font.lfPitchAndFamily = metrics.tmPitchAndFamily & 0xF0;
    CopyText16(font.lfFaceName, L"Tahoma");
    ReleaseDC(hwnd, dc);
    return CreateFontIndirectW(&font);
}

static void DrawBorderLine(HDC dc, int y, int right)
{
    MoveToEx(dc, 0, y, nullptr);
    LineTo(dc, right, y);
}

void PaintTitleStrip(HWND hwnd, HDC dc, HFONT font)
{
    const MainSettings &main = g_DeviceSettings.Main;
    RECT strip;
    GetClientRect(hwnd, &strip);
    strip.bottom = g_BarHeight;

    HBRUSH brush = CreateSolidBrush(main.BarColor);
    HPEN pen = CreatePen(PS_SOLID, 2, main.BarBorderColor);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    FillRect(dc, &strip, brush);
    DrawBorderLine(dc, 0, strip.right);
    DrawBorderLine(dc, g_BarHeight, strip.right);

    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, main.TitleColor);
    DrawTextW(dc, main.TitleText, -1, &strip, DT_CENTER | DT_VCENTER);

    SelectObject(dc, oldFont);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}
