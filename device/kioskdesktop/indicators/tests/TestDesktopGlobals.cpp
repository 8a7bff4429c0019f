// The desktop's shared globals, which the program defines, for the tests.
#include <windows.h>

#include "../../Desktop.h"

HINSTANCE g_hInst = GetModuleHandleW(nullptr);
HWND g_hMainWnd;
HWND g_hIconList;
int g_ScreenDpi = 96;
int g_IconSize = 32;
int g_BarHeight = 26;
int g_ScreenWidth = 480;
int g_ScreenHeight = 640;
int g_ListTop;
BOOL g_BarOn;
BOOL g_BackgroundOn;
WCHAR g_ModulePath[MAX_PATH];
