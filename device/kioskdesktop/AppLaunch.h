// Starting an allowed application, or bringing its running window to the
// front.
#ifndef APP_LAUNCH_H
#define APP_LAUNCH_H

#include <windows.h>

// The tap's launch, run a moment after the tap: application index of the
// current settings; a negative or stale index does nothing.
void LaunchApplicationAt(int index);
void LaunchApplication(const WCHAR *path, const WCHAR *parameters, int bringToFront);
HWND FindAppWindow(DWORD processId);

#endif
