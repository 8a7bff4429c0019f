#include "BatteryStatusText.h"

#include "BoundedText.h"

#include <cstdio>

const char16_t* BatteryChemistryName(int code)
{
    static const char16_t* const Names[] = {u"Alkaline", u"Nickel Cadmium",
                                            u"Nickel Metal Hydride", u"Lithium Ion",
                                            u"Lithium Polymer", u"Zinc Air"};
    return code >= 1 && code <= 6 ? Names[code - 1] : nullptr;
}

void FormatPercentText(int percent, char16_t* text, size_t cap)
{
    if (cap == 0)
        return;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d%%", percent);
    text[0] = 0;
    AppendAscii(text, cap, digits);
}

int NextBatteryAnimPos(int pos)
{
    return pos >= 100 ? 0 : pos + 10;
}
