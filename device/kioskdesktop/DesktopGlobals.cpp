// The kiosk desktop's shared globals (declared in Desktop.h).
#include "Desktop.h"

HINSTANCE g_hInst;
HWND g_hMainWnd;
HWND g_hIconList;
int g_ScreenDpi;
int g_IconSize;
int g_BarHeight;
int g_ScreenWidth;
int g_ScreenHeight;
int g_ListTop;
BOOL g_BarOn;
BOOL g_BackgroundOn;
WCHAR g_ModulePath[MAX_PATH];
