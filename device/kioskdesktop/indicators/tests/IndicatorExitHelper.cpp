// A program of the indicator test's own: its battery worker is held up past
// the stop wait and goes on only once the program's end has destroyed its
// globals, as a worker that missed the wait may. What the worker reaches,
// the bar's lock among it, must still be there: exit code 0 when the worker
// got through, 3 when it could not go on, 2 when no worker missed the wait.
#include <ce/ce.h>

#include "TestWindows.h"

#include "../IndicatorBar.h"
#include "../IndicatorSlots.h"
#include "../IndicatorThreads.h"

#include <DeviceSettings.h>
#include <SimState.h>

namespace {

HICON s_IconBefore;
bool s_WorkerHeldUp;

// Constructed before the program's other globals, so destroyed after them:
// the program's end runs this while the held-up worker still waits.
struct AfterTheGlobals {
    ~AfterTheGlobals()
    {
        if (!s_WorkerHeldUp)
            ExitProcess(2);
        UnlockIndicators();
        DWORD start = GetTickCount();
        while (g_Indicators[0].Icon == s_IconBefore && GetTickCount() - start < 3000)
            Sleep(10);
        ExitProcess(g_Indicators[0].Icon != s_IconBefore ? 0 : 3);
    }
} s_AfterTheGlobals __attribute__((init_priority(101)));

} // namespace

int main()
{
    simstate::SetBattery({100, BATTERY_FLAG_HIGH, BATTERY_CHEMISTRY_LION, AC_LINE_OFFLINE});
    SetSettingsDefaults(g_DeviceSettings);
    g_DeviceSettings.Main.TaskManager = 0;
    g_DeviceSettings.Main.BatteryIndicator = 1;
    g_DeviceSettings.Main.ShowWiFi = 0;
    g_DeviceSettings.Main.ShowTime = 0;
    HWND host = CreateBarHost(480, 640);
    StartIndicators();
    s_IconBefore = g_Indicators[0].Icon;

    // The bar's lock held here keeps the worker's redraw of a power change
    // waiting; the stop comes once the worker has taken the queue's message
    // (a stop that came first would win over it).
    LockIndicators();
    simstate::SetBattery({30, 0, BATTERY_CHEMISTRY_LION, AC_LINE_OFFLINE});
    WaitForSingleObject(g_hPowerQueue, 2000);
    DWORD start = GetTickCount();
    while (WaitForSingleObject(g_hPowerQueue, 0) == WAIT_OBJECT_0 && GetTickCount() - start < 2000)
        Sleep(1);
    start = GetTickCount();
    StopIndicators();
    s_WorkerHeldUp = GetTickCount() - start >= 2900;

    // The program's end: its window goes (g_hMainWnd keeps the dead handle,
    // as in the desktop), then its globals.
    DestroyWindow(host);
    return 0;
}
