// Texts and the charging animation of the battery dialog.
#ifndef BATTERY_STATUS_TEXT_H
#define BATTERY_STATUS_TEXT_H

#include <text16.h>

#include <stddef.h>

// The name of a battery chemistry code 1-6; null for any other code.
const wchar16* BatteryChemistryName(int code);

// The level as the dialog shows it, into text (cap units, cut at the
// limit): "43%" for 0-100, "Unknown" for any other reading (255 is the
// device's code for a level it cannot read).
void FormatPercentText(int percent, wchar16* text, size_t cap);

// The bar's position for a level: the level, or 0 (an empty bar) when the
// level is unknown.
int BatteryBarPos(int percent);

// The charging animation's next position: 0, 10, ... 100, then 0 again.
int NextBatteryAnimPos(int pos);

#endif
