// The device log: time-stamped lines appended to the file named by
// g_DeviceSettings.Log.LogFileName while EnableLogging is set.
#pragma once

#include "text16.h"

#include <stddef.h>
#include <stdint.h>

#include <string>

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

// The log does not grow past this many bytes: a program that keeps taking
// the front adds a line at every pass, and a full store would fail the
// settings saves. A line that would pass it drops the oldest lines first,
// leaving the newest whole lines within kLogFileKept bytes, the new one
// among them.
const size_t kLogFileLimit = 256 * 1024;
const size_t kLogFileKept = kLogFileLimit / 2;
// The log is not waited for: while another program holds it open so that
// it cannot be replaced (a viewer, a fetch of the log), a line that would
// pass the bound is added without the cut, and dropped once the log would
// pass this.
const size_t kLogFileHeldLimit = 2 * kLogFileLimit;

// The message as the log keeps it: stamped with the clock's time, the line
// ends it brings kept ("Logging Ended\n\n"), one added when it brings none
// (a number form, or a text cut at its buffer). A control character inside
// the text is written as an escape (\n, \r, \t, \xHH), so that a foreign
// window's title cannot start a line of its own.
std::string FormatLogLine(const char* text);
// Adds a formatted line to the log file at the path, within the bounds
// above, without retrying or pausing for anything another program holds.
void AppendLogLine(const char* path, const std::string& line);

// One line per call, FormatLogLine's, added to the log that the settings
// name; nothing happens while logging is off.
void WriteLogLine(const char* text);
void LogText(const wchar16* text);
void LogTextHex(const char* text, int32_t value);
void LogTextUnsigned(const char* text, uint32_t value);
