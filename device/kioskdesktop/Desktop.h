// Globals of the kiosk desktop shared by its window, icon list and indicator
// bar. All are written on the UI thread; the indicator threads only read
// g_hMainWnd and the bar geometry.
#ifndef DESKTOP_H
#define DESKTOP_H

#include <windows.h>

extern HINSTANCE g_hInst;
extern HWND g_hMainWnd;
extern HWND g_hIconList;
extern int g_ScreenDpi;
extern int g_IconSize;
extern int g_BarHeight;     // title strip height, bar height, one indicator's width
extern int g_ScreenWidth;
extern int g_ScreenHeight;
extern int g_ListTop;
extern BOOL g_BarOn;
extern BOOL g_BackgroundOn;
extern WCHAR g_ModulePath[MAX_PATH];

#endif
