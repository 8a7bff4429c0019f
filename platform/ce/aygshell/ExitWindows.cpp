// The shell's ExitWindowsEx (exported under that name; the desktop's is
// user32's): a reboot is recorded in the simulated device state.
#include "SimState.h"

#include <windows.h>

#include <stdio.h>

extern "C" BOOL WINAPI ShellExitWindowsEx(UINT flags, DWORD reserved)
{
    if (flags & EWX_REBOOT)
        return simstate::AppendRecord(simstate::kRecordReboot, L"ExitWindowsEx");
    wchar_t detail[40];
    swprintf(detail, sizeof detail / sizeof detail[0], L"ExitWindowsEx 0x%X", flags);
    return simstate::AppendRecord(simstate::kRecordPowerState, detail);
}
