// The bar's date and time text, and when the clock wakes next.
#ifndef CLOCK_TEXT_H
#define CLOCK_TEXT_H

#include <text16.h>

#include <stddef.h>

struct ClockReading {
    int Month;      // 1-12
    int Day;
    int Hour;       // 0-23
    int Minute;
    int Second;
};

// " May 3", "0:07 AM" or " May 3 0:07 AM" into text (cap units, terminator
// included; cut at the limit). Midnight reads 0 AM and noon 12 PM.
void FormatClockText(const ClockReading& now, bool showDate, bool showTime,
                     wchar16* text, size_t cap);

// Milliseconds to the next minute boundary, milliseconds of now ignored.
unsigned MillisecondsToNextMinute(const ClockReading& now);

#endif
