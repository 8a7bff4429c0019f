// Text spread evenly over a rectangle's width, in the DC's font and colours.
#ifndef DRAW_JUSTIFIED_TEXT_H
#define DRAW_JUSTIFIED_TEXT_H

#include <windows.h>

// The text output's result, or 0 when the character widths are not known.
BOOL DrawJustifiedText(HDC dc, const RECT* rect, const WCHAR* text);

#endif
