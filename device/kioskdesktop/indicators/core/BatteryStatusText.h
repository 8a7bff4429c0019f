// Texts and the charging animation of the battery dialog.
#ifndef BATTERY_STATUS_TEXT_H
#define BATTERY_STATUS_TEXT_H

#include <text16.h>

#include <stddef.h>

// The name of a battery chemistry code 1-6; null for any other code.
const wchar16* BatteryChemistryName(int code);

// "43%" into text (cap units, cut at the limit).
void FormatPercentText(int percent, wchar16* text, size_t cap);

// The charging animation's next position: 0, 10, ... 100, then 0 again.
int NextBatteryAnimPos(int pos);

#endif
