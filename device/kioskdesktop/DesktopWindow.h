// The kiosk desktop's main window: its procedure, the settings load and
// the refresh of its content.
#ifndef DESKTOP_WINDOW_H
#define DESKTOP_WINDOW_H

#include <windows.h>

LRESULT CALLBACK DesktopWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// (Re)loads the settings file and derives g_BarOn and g_BackgroundOn.
void LoadDesktopSettings();

// Rebuilds the icon list from the settings, and the background when on.
void RefreshDesktop();

// The registered "KIOSKDESKTOP_STARTED" message, set once at start.
extern UINT g_StartedMsg;

#endif
