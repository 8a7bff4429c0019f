#include <ce/ce.h>

#include "IndicatorBar.h"

#include "DesktopDialogs.h"
#include "IndicatorResources.h"
#include "IndicatorSlots.h"
#include "IndicatorThreads.h"
#include "SentMessageWait.h"
#include "core/IndicatorPlan.h"

#include <DeviceSettings.h>

namespace {

// How long the desktop waits for its indicator threads at the end.
const DWORD ThreadStopTimeoutMs = 3000;

HANDLE s_Threads[MaxPlannedSlots];
int s_ThreadCount;

IndicatorSwitches CurrentSwitches()
{
    const DeviceSettings& s = g_DeviceSettings;
    IndicatorSwitches w;
    w.TaskManager = s.Main.TaskManager != 0;
    w.BatteryIndicator = s.Main.BatteryIndicator != 0;
    w.ShowWiFi = s.Main.ShowWiFi != 0;
    w.ShowDate = s.Main.ShowDate != 0;
    w.ShowTime = s.Main.ShowTime != 0;
    w.ShowSignalStrengthIndicator = s.Phone.ShowSignalStrengthIndicator != 0;
    w.VolumeControl = s.ToolBox.VolumeControl != 0;
    w.AlignScreen = s.ToolBox.AlignScreen != 0;
    w.NetworkInformation = s.ToolBox.NetworkInformation != 0;
    w.ShowIconOnMainScreen = s.ToolBox.ShowIconOnMainScreen != 0;
    return w;
}

void StartIndicatorThread(LPTHREAD_START_ROUTINE proc, Indicator* slot)
{
    HANDLE thread = CreateThread(nullptr, 0, proc, slot, 0, nullptr);
    if (thread)
        s_Threads[s_ThreadCount++] = thread;
}

Indicator* AddSlot(const SlotPlan& plan, int iconId, IndicatorTapAction tap)
{
    Indicator* slot = &g_Indicators[g_IndicatorCount++];
    *slot = Indicator{};
    slot->Units = plan.Units;
    slot->IsText = plan.Kind == IndicatorKind::Clock;
    slot->TapAction = tap;
    if (iconId != 0)
        slot->Icon = LoadIndicatorIcon(iconId);
    return slot;
}

void AddIndicator(const SlotPlan& plan, const IndicatorSwitches& switches)
{
    switch (plan.Kind) {
    case IndicatorKind::TaskManager:
        AddSlot(plan, IDI_TASKMANAGER, TaskManagerTap);
        break;
    case IndicatorKind::Battery:
        OpenPowerQueue();
        StartIndicatorThread(BatteryThread, AddSlot(plan, IDI_BATTERY_EXTERNAL, BatteryTap));
        break;
    case IndicatorKind::WiFi:
        StartIndicatorThread(WiFiSignalThread, AddSlot(plan, 0, nullptr));
        break;
    case IndicatorKind::Toolbox:
        AddSlot(plan, IDI_TOOLBOX, ToolboxTap);
        break;
    case IndicatorKind::Clock: {
        Indicator* slot = AddSlot(plan, 0, nullptr);
        slot->ShowsDate = switches.ShowDate;
        slot->ShowsTime = switches.ShowTime;
        StartIndicatorThread(ClockThread, slot);
        break;
    }
    }
}

// A thread inside UpdateWindow waits for this thread to paint: the wait
// serves such sends, so it cannot block on that thread.
bool WaitForIndicatorThreads()
{
    DWORD start = GetTickCount();
    for (int i = 0; i < s_ThreadCount; ++i) {
        DWORD spent = GetTickCount() - start;
        DWORD left = spent < ThreadStopTimeoutMs ? ThreadStopTimeoutMs - spent : 0;
        if (!WaitServingSentMessages(s_Threads[i], left))
            return false;
    }
    return true;
}

void ReleaseSlots()
{
    LockIndicators();
    for (int i = 0; i < g_IndicatorCount; ++i) {
        if (g_Indicators[i].Icon)
            DestroyIcon(g_Indicators[i].Icon);
        g_Indicators[i].Icon = nullptr;
    }
    UnlockIndicators();
}

}

bool IsToolboxInBar()
{
    return IsToolboxInBar(CurrentSwitches());
}

bool IsIndicatorBarOn()
{
    return IsIndicatorBarOn(CurrentSwitches());
}

void StartIndicators()
{
    g_IndicatorCount = 0;
    s_ThreadCount = 0;
    g_hIndicatorStop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const IndicatorSwitches switches = CurrentSwitches();
    SlotPlan plan[MaxPlannedSlots];
    int count = PlanIndicatorSlots(switches, plan);
    for (int i = 0; i < count; ++i)
        AddIndicator(plan[i], switches);
}

// A thread that does not end in time may still use the stop event, the
// queue, its slot and the bar's lock: all are kept for the program's end,
// which follows, and none is destroyed by it (the lock is never deleted,
// the slots are plain data, the clock reads no settings).
void StopIndicators()
{
    SetEvent(g_hIndicatorStop);
    if (!WaitForIndicatorThreads())
        return;
    ClosePowerQueue();
    ReleaseSlots();
    for (int i = 0; i < s_ThreadCount; ++i)
        CloseHandle(s_Threads[i]);
    s_ThreadCount = 0;
    CloseHandle(g_hIndicatorStop);
    g_hIndicatorStop = nullptr;
}
