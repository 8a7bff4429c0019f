// The kiosk desktop's indicator bar: task manager, battery, WiFi, toolbox and
// date/time slots below the icon list, kept current by worker threads.
#ifndef INDICATOR_BAR_H
#define INDICATOR_BAR_H

#include <windows.h>

// The toolbox has a slot in the bar (see IndicatorPlan.h for the rule).
bool IsToolboxInBar();

// Whether the current settings ask for a bar at all.
bool IsIndicatorBarOn();

// Builds the slots and starts their threads; once, when the main window is created.
void StartIndicators();

// Ends the threads (bounded wait) and releases the slots; when the main
// window is destroyed. Sent messages are served meanwhile, so a thread that
// is redrawing the bar can finish.
void StopIndicators();

// Paints the bar into rect and remembers rect for hit tests and redraws.
void PaintIndicatorBar(HDC dc, const RECT* rect);

// The slot at pt, or -1.
int HitTestIndicator(POINT pt);

// Runs the tapped slot's action: 0 when a slot took the tap, -1 otherwise.
int TapIndicator(HWND hwnd, POINT pt);

#endif
