#include "ClockText.h"

#include "BoundedText.h"

#include <cstdio>

namespace {

const char* const MonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const char* MonthName(int month)
{
    return month >= 1 && month <= 12 ? MonthNames[month - 1] : "";
}

}

void FormatClockText(const ClockReading& now, bool showDate, bool showTime,
                     wchar16* text, size_t cap)
{
    if (cap == 0)
        return;
    text[0] = 0;
    char part[32];
    if (showDate) {
        std::snprintf(part, sizeof part, " %s %d", MonthName(now.Month), now.Day);
        AppendAnsi(text, cap, part);
    }
    if (showTime) {
        int hour = now.Hour;
        const char* suffix = "AM";
        if (now.Hour >= 12 && now.Hour < 24) {
            suffix = "PM";
            if (now.Hour > 12)
                hour = now.Hour - 12;
        }
        if (showDate)
            AppendAnsi(text, cap, " ");
        std::snprintf(part, sizeof part, "%d:%02d %s", hour, now.Minute, suffix);
        AppendAnsi(text, cap, part);
    }
}

unsigned MillisecondsToNextMinute(const ClockReading& now)
{
    return static_cast<unsigned>(60 - now.Second) * 1000u;
}
