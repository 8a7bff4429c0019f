#include <ce/ce.h>

#include "IndicatorSlots.h"

#include "../Desktop.h"

#include <text16.h>

Indicator g_Indicators[MaxIndicators];
int g_IndicatorCount;
HANDLE g_hIndicatorStop;
RECT g_BarRect;

namespace {

// Made before WinMain, so painting may lock even when no indicator started;
// never deleted, as a worker that outlived the stop wait may still take it
// while the program's end destroys its globals.
struct IndicatorLock {
    CRITICAL_SECTION Section;
    IndicatorLock() { InitializeCriticalSection(&Section); }
} s_Lock;

}

void LockIndicators()
{
    EnterCriticalSection(&s_Lock.Section);
}

void UnlockIndicators()
{
    LeaveCriticalSection(&s_Lock.Section);
}

HICON LoadIndicatorIcon(int id)
{
    return static_cast<HICON>(LoadImageW(g_hInst, MAKEINTRESOURCEW(id), IMAGE_ICON,
                                         g_BarHeight, g_BarHeight, 0));
}

void SetIndicatorIcon(Indicator* slot, int id)
{
    HICON icon = LoadIndicatorIcon(id);
    LockIndicators();
    HICON old = slot->Icon;
    slot->Icon = icon;
    if (old)
        DestroyIcon(old);
    UnlockIndicators();
    RedrawIndicatorBar();
}

void SetIndicatorText(Indicator* slot, const WCHAR* text)
{
    LockIndicators();
    CopyText16(slot->Text, text);
    UnlockIndicators();
    RedrawIndicatorBar();
}

void RedrawIndicatorBar()
{
    LockIndicators();
    RECT bar = g_BarRect;
    UnlockIndicators();
    InvalidateRect(g_hMainWnd, &bar, FALSE);
    UpdateWindow(g_hMainWnd);
}
