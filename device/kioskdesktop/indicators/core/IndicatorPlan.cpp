#include "IndicatorPlan.h"

bool IsToolboxInBar(const IndicatorSwitches& s)
{
    return (s.NetworkInformation || s.AlignScreen || s.VolumeControl) && !s.ShowIconOnMainScreen;
}

bool IsIndicatorBarOn(const IndicatorSwitches& s)
{
    return s.TaskManager || s.BatteryIndicator || s.ShowSignalStrengthIndicator || IsToolboxInBar(s);
}

int PlanIndicatorSlots(const IndicatorSwitches& s, SlotPlan out[MaxPlannedSlots])
{
    int n = 0;
    if (s.TaskManager)
        out[n++] = {IndicatorKind::TaskManager, 1};
    if (s.BatteryIndicator)
        out[n++] = {IndicatorKind::Battery, 1};
    if (s.ShowWiFi)
        out[n++] = {IndicatorKind::WiFi, 1};
    if (IsToolboxInBar(s))
        out[n++] = {IndicatorKind::Toolbox, 1};
    if (s.ShowDate || s.ShowTime)
        out[n++] = {IndicatorKind::Clock, (s.ShowDate ? 2 : 0) + (s.ShowTime ? 2 : 0)};
    return n;
}
