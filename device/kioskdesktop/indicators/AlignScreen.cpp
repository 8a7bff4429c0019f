#include <ce/ce.h>

#include "DesktopDialogs.h"

// The system's stylus calibration screen, when the system has one.
void AlignScreenCommand(HWND)
{
    HMODULE coredll = LoadLibraryW(L"coredll.dll");
    if (!coredll)
        return;
    TouchCalibrateProc touchCalibrate =
        reinterpret_cast<TouchCalibrateProc>(GetProcAddress(coredll, "TouchCalibrate"));
    if (touchCalibrate)
        touchCalibrate();
    FreeLibrary(coredll);
}
