// The title strip across the top of the desktop: the settings' title text,
// centred in bold on the bar colour between two border lines.
#ifndef TITLE_STRIP_H
#define TITLE_STRIP_H

#include <windows.h>

HFONT CreateTitleFont(HWND hwnd);
void PaintTitleStrip(HWND hwnd, HDC dc, HFONT font);

#endif
