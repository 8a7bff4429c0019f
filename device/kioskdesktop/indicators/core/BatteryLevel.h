// Battery reading to indicator icon.
#ifndef BATTERY_LEVEL_H
#define BATTERY_LEVEL_H

// The icon for a power reading. On external power the external-power icon,
// which is not remembered; on battery the level icon of percent (1-100),
// remembered in *levelId; any other percent (0, 255 = unknown) keeps the
// remembered one.
int BatteryIconId(bool onExternalPower, int percent, int* levelId);

#endif
