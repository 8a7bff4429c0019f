#include <ce/ce.h>

#include "IndicatorBar.h"

#include "DrawJustifiedText.h"
#include "IndicatorSlots.h"
#include "core/BarGeometry.h"

#include "../Desktop.h"

#include <DeviceSettings.h>

namespace {

void PaintBarBackground(HDC dc, const RECT& rect)
{
    HBRUSH brush = CreateSolidBrush(g_DeviceSettings.Main.BarColor);
    HPEN pen = CreatePen(PS_SOLID, 2, g_DeviceSettings.Main.BarBorderColor);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    FillRect(dc, &rect, brush);
    MoveToEx(dc, rect.left, rect.top, nullptr);
    LineTo(dc, rect.right, rect.top);
    MoveToEx(dc, rect.left, rect.bottom, nullptr);
    LineTo(dc, rect.right, rect.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void PaintSlot(HDC dc, const Indicator& slot, int left, int top)
{
    if (slot.IsText) {
        if (slot.Text[0] == 0)
            return;
        RECT box = {left, top, left + slot.Units * g_BarHeight, top + g_BarHeight};
        DrawJustifiedText(dc, &box, slot.Text);
    } else if (slot.Icon) {
        DrawIconEx(dc, left, top, slot.Icon, 0, 0, 0, nullptr, DI_NORMAL);
    }
}

int SlotUnits(int out[MaxIndicators])
{
    for (int i = 0; i < g_IndicatorCount; ++i)
        out[i] = g_Indicators[i].Units;
    return g_IndicatorCount;
}

}

void PaintIndicatorBar(HDC dc, const RECT* rect)
{
    LockIndicators();
    g_BarRect = *rect;
    UnlockIndicators();
    PaintBarBackground(dc, *rect);

    // The slots are read under the lock: a thread swaps its icon or text
    // only while it holds it.
    LockIndicators();
    int units[MaxIndicators];
    int count = SlotUnits(units);
    const BarBox bar = {rect->left, rect->top, g_BarHeight};
    for (int i = 0; i < count; ++i)
        PaintSlot(dc, g_Indicators[i], SlotLeft(bar, units, i), rect->top);
    UnlockIndicators();
}

int HitTestIndicator(POINT pt)
{
    int units[MaxIndicators];
    int count = SlotUnits(units);
    LockIndicators();
    const BarBox bar = {g_BarRect.left, g_BarRect.top, g_BarHeight};
    UnlockIndicators();
    return HitTestSlot(bar, units, count, pt.x, pt.y);
}

int TapIndicator(HWND hwnd, POINT pt)
{
    int slot = HitTestIndicator(pt);
    if (slot < 0)
        return -1;
    if (g_Indicators[slot].TapAction)
        g_Indicators[slot].TapAction(hwnd);
    return 0;
}
