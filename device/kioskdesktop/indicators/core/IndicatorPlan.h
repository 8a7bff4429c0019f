// Which indicators the bar holds, in which order and how wide: decided from
// the settings' switches alone.
#ifndef INDICATOR_PLAN_H
#define INDICATOR_PLAN_H

// The settings that decide the bar's content.
struct IndicatorSwitches {
    bool TaskManager;
    bool BatteryIndicator;
    bool ShowWiFi;
    bool ShowDate;
    bool ShowTime;
    bool ShowSignalStrengthIndicator;
    bool VolumeControl;
    bool AlignScreen;
    bool NetworkInformation;
    bool ShowIconOnMainScreen;
};

enum class IndicatorKind { TaskManager, Battery, WiFi, Toolbox, Clock };

struct SlotPlan {
    IndicatorKind Kind;
    int Units;      // width in bar units of g_BarHeight pixels
};

// The most slots a bar can hold (one of each kind).
const int MaxPlannedSlots = 5;

// The toolbox sits in the bar when it has a function and no icon on the
// main screen; network information counts here, unlike for the list item.
bool IsToolboxInBar(const IndicatorSwitches& s);

// The bar exists for the task manager, the battery, the phone signal switch
// or the toolbox; WiFi, date and time alone do not make one.
bool IsIndicatorBarOn(const IndicatorSwitches& s);

// Fills out[] with the bar's slots from the left; returns how many.
int PlanIndicatorSlots(const IndicatorSwitches& s, SlotPlan out[MaxPlannedSlots]);

#endif
