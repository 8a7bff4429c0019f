#include "BatteryLevel.h"

#include "../IndicatorResources.h"

int BatteryIconId(bool onExternalPower, int percent, int* levelId)
{
    if (onExternalPower)
        return IDI_BATTERY_EXTERNAL;
    if (percent >= 76 && percent <= 100)
        *levelId = IDI_BATTERY_FULL;
    else if (percent >= 51 && percent <= 75)
        *levelId = IDI_BATTERY_HIGH;
    else if (percent >= 26 && percent <= 50)
        *levelId = IDI_BATTERY_MEDIUM;
    else if (percent >= 1 && percent <= 25)
        *levelId = IDI_BATTERY_LOW;
    return *levelId;
}
