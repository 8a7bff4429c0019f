// What the control command does to the simulated device: the outside
// world's side of its shared state.
#include "DevRun.h"
#include "SimState.h"

#include <ce/notify.h>
#include <stdio.h>
#include <windows.h>

namespace {

bool Fire(uint32_t event)
{
    printf("%d notified\n", simstate::FireEvent(event));
    return true;
}

// A battery change reaches the power status and every power-notification
// queue at once; charging is kept across a change of the level.
bool ChangeBattery(const DevCommand& command)
{
    simstate::Battery battery = simstate::GetBattery();
    bool charging = battery.flag == DEV_BATTERY_CHARGING;
    uint8_t value = static_cast<uint8_t>(command.value);
    if (command.verb == DEV_BATTERY)
        battery.percent = value;
    else if (command.verb == DEV_CHARGING)
        charging = value != 0;
    else if (command.verb == DEV_ACLINE)
        battery.acLine = value;
    else
        battery.chemistry = value;
    battery.flag = BatteryFlagFor(battery.percent, charging);
    return simstate::SetBattery(battery);
}

void PrintText(const std::wstring& text)
{
    char narrow[512];
    int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, narrow, sizeof narrow, nullptr,
                                     nullptr);
    fputs(length > 0 ? narrow : "?", stdout);
}

bool PrintRecords()
{
    for (const simstate::Record& record : simstate::ReadRecords()) {
        PrintText(record.kind);
        fputc('\t', stdout);
        PrintText(record.detail);
        fputc('\n', stdout);
    }
    return true;
}

}  // namespace

bool RunDevCommand(const DevCommand& command)
{
    switch (command.verb) {
    case DEV_WAKEUP:
        return Fire(NOTIFICATION_EVENT_WAKEUP);
    case DEV_TIMECHANGE:
        return Fire(NOTIFICATION_EVENT_TIME_CHANGE);
    case DEV_RNDIS:
        return Fire(NOTIFICATION_EVENT_RNDIS_FN_DETECTED);
    case DEV_BATTERY:
    case DEV_CHARGING:
    case DEV_ACLINE:
    case DEV_CHEMISTRY:
        return ChangeBattery(command);
    case DEV_WIFI:
        return simstate::SetWifiRssi(command.value);
    case DEV_OS:
        return simstate::SetOsVersion({static_cast<uint32_t>(command.value),
                                       static_cast<uint32_t>(command.minor)});
    case DEV_RECORDS:
        return PrintRecords();
    }
    return false;
}
