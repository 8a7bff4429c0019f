#include "BatteryStatusText.h"

#include "BoundedText.h"

#include <cstdio>

const wchar16* BatteryChemistryName(int code)
{
    static const wchar16* const Names[] = {W16("Alkaline"), W16("Nickel Cadmium"),
                                            W16("Nickel Metal Hydride"), W16("Lithium Ion"),
                                            W16("Lithium Polymer"), W16("Zinc Air")};
    return code >= 1 && code <= 6 ? Names[code - 1] : nullptr;
}

namespace {

bool IsKnownLevel(int percent)
{
    return percent >= 0 && percent <= 100;
}

}

void FormatPercentText(int percent, wchar16* text, size_t cap)
{
    if (cap == 0)
        return;
    char digits[16] = "Unknown";
    if (IsKnownLevel(percent))
        std::snprintf(digits, sizeof digits, "%d%%", percent);
    text[0] = 0;
    AppendAnsi(text, cap, digits);
}

int BatteryBarPos(int percent)
{
    return IsKnownLevel(percent) ? percent : 0;
}

int NextBatteryAnimPos(int pos)
{
    return pos >= 100 ? 0 : pos + 10;
}
