// The bar's slots as the UI thread and the indicator threads share them.
// Each thread writes only its own slot, and only through the functions
// below, which swap icons and texts under the bar's lock so that the painter
// never draws with an icon that is being destroyed.
#ifndef INDICATOR_SLOTS_H
#define INDICATOR_SLOTS_H

#include <windows.h>

typedef void (*IndicatorTapAction)(HWND window);

struct Indicator {
    HICON Icon;                     // none for the date/time slot
    WCHAR Text[32];                 // the date/time text
    int IsText;
    int Units;                      // width in bar units of g_BarHeight pixels
    IndicatorTapAction TapAction;   // null: the tap is taken and does nothing
    // The date/time slot's parts, as the settings were when the slot was
    // made that wide; its thread reads these, never the settings record.
    bool ShowsDate;
    bool ShowsTime;
};

const int MaxIndicators = 10;

extern Indicator g_Indicators[MaxIndicators];
extern int g_IndicatorCount;
extern HANDLE g_hIndicatorStop;     // manual reset; ends every indicator thread
extern RECT g_BarRect;              // as last painted

// Guard the slots' icons and texts and g_BarRect; never held across a
// call that waits for another thread.
void LockIndicators();
void UnlockIndicators();

// Loads resource icon id at the bar's size; null when it is missing.
HICON LoadIndicatorIcon(int id);

// Replaces the slot's icon by icon id, releases the old one, redraws the bar.
void SetIndicatorIcon(Indicator* slot, int id);

// Replaces the slot's text (cut at its limit) and redraws the bar.
void SetIndicatorText(Indicator* slot, const WCHAR* text);

// Invalidates the bar's last painted rectangle and paints it at once.
void RedrawIndicatorBar();

#endif
