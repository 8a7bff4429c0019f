// The device log: time-stamped lines appended to the file named by
// g_DeviceSettings.Log.LogFileName while EnableLogging is set.
#pragma once

#include "text16.h"

#include <stddef.h>
#include <stdint.h>

struct LogTime {
    int Year;
    int Month;
    int Day;
    int Hour;
    int Minute;
    int Second;
    int Milliseconds;
};

typedef void (*LogClock)(LogTime& now);

// The device's local time; the clock that log lines use unless replaced.
void ReadLocalTime(LogTime& now);
// Replaces the clock of the log stamps (null restores the local time).
void SetLogClock(LogClock clock);

// "[dd:mm:yyyy hh:mm:ss:ms] ", milliseconds with at least two digits.
size_t FormatLogStamp(char (&stamp)[64], const LogTime& time);

// The message brings its own line end; nothing happens while logging is off.
void WriteLogLine(const char* text);
void LogText(const wchar16* text);
void LogTextHex(const char* text, int32_t value);
void LogTextUnsigned(const char* text, uint32_t value);
