// Texts and the charging animation of the battery dialog.
#ifndef BATTERY_STATUS_TEXT_H
#define BATTERY_STATUS_TEXT_H

#include <cstddef>

// The name of a battery chemistry code 1-6; null for any other code.
const char16_t* BatteryChemistryName(int code);

// "43%" into text (cap units, cut at the limit).
void FormatPercentText(int percent, char16_t* text, size_t cap);

// The charging animation's next position: 0, 10, ... 100, then 0 again.
int NextBatteryAnimPos(int pos);

#endif
