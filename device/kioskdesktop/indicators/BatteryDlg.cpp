#include <ce/ce.h>

#include "DesktopDialogs.h"

#include "DialogFrame.h"
#include "IndicatorResources.h"
#include "core/BatteryStatusText.h"

#include <commctrl.h>

int g_BatteryAnimPos;

namespace {

const UINT FirstReadingMs = 1;
const UINT ChargingStepMs = 300;
const UINT RereadMs = 1000;

SYSTEM_POWER_STATUS_EX2 ReadPowerStatus()
{
    SYSTEM_POWER_STATUS_EX2 status = {};
    GetSystemPowerStatusEx2(&status, sizeof status, TRUE);
    return status;
}

void FormatPercent(HWND dlg, int value)
{
    WCHAR text[16];
    FormatPercentText(value, text, ARRAYSIZE(text));
    SetDlgItemTextW(dlg, IDC_BATTERY_PERCENT, text);
}

void InitBatteryDialog(HWND dlg)
{
    OpenFullScreenDialog(dlg, SHIDIF_FULLSCREENNOMENUBAR);
    SYSTEM_POWER_STATUS_EX2 status = ReadPowerStatus();
    const WCHAR* chemistry = BatteryChemistryName(status.BatteryChemistry);
    if (chemistry)
        SetDlgItemTextW(dlg, IDC_BATTERY_CHEMISTRY, chemistry);
    FormatPercent(dlg, status.BatteryLifePercent);
    SetTimer(dlg, IDT_BATTERY, FirstReadingMs, nullptr);
}

// While charging the bar runs an animation; otherwise it shows the level.
void RefreshBatteryDialog(HWND dlg)
{
    SYSTEM_POWER_STATUS_EX2 status = ReadPowerStatus();
    FormatPercent(dlg, status.BatteryLifePercent);
    if (status.BatteryFlag == BATTERY_FLAG_CHARGING) {
        SetTimer(dlg, IDT_BATTERY, ChargingStepMs, nullptr);
        SendDlgItemMessageW(dlg, IDC_BATTERY_PROGRESS, PBM_SETPOS, g_BatteryAnimPos, 0);
        g_BatteryAnimPos = NextBatteryAnimPos(g_BatteryAnimPos);
    } else {
        SetTimer(dlg, IDT_BATTERY, RereadMs, nullptr);
        SendDlgItemMessageW(dlg, IDC_BATTERY_PROGRESS, PBM_SETPOS,
                            BatteryBarPos(status.BatteryLifePercent), 0);
    }
}

}

void BatteryTap(HWND window)
{
    RunOwnedDialog(window, IDD_BATTERY_PORTRAIT, IDD_BATTERY_LANDSCAPE, BatteryDlgProc);
}

INT_PTR CALLBACK BatteryDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        InitBatteryDialog(dlg);
        return TRUE;
    case WM_TIMER:
        if (wParam == IDT_BATTERY)
            RefreshBatteryDialog(dlg);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
            EndDialog(dlg, IDOK);
        return TRUE;
    case WM_DESTROY:
        KillTimer(dlg, IDT_BATTERY);
        return TRUE;
    }
    return FALSE;
}
