#include "DeviceLog.h"

#include "DeviceSettings.h"

#include <stdio.h>

#include <mutex>
#include <string>

namespace {

LogClock g_logClock = ReadLocalTime;

// The client logs from two threads; appends of one process are serialised so
// that no line is split or lost (an append on Windows is a seek and a write).
std::mutex g_logFileMutex;

} // namespace

void SetLogClock(LogClock clock)
{
    g_logClock = clock ? clock : ReadLocalTime;
}

size_t FormatLogStamp(char (&stamp)[64], const LogTime& t)
{
    int n = snprintf(stamp, sizeof stamp, "[%02d:%02d:%02d %02d:%02d:%02d:%02d] ", t.Day, t.Month,
                     t.Year, t.Hour, t.Minute, t.Second, t.Milliseconds);
    return n < 0 ? 0 : (static_cast<size_t>(n) < sizeof stamp ? n : sizeof stamp - 1);
}

void WriteLogLine(const char* text)
{
    if (!g_DeviceSettings.Log.EnableLogging)
        return;
    char path[260];
    Text16ToAnsi(path, g_DeviceSettings.Log.LogFileName);

    LogTime now;
    g_logClock(now);
    char stamp[64];
    std::string line(stamp, FormatLogStamp(stamp, now));
    if (text)
        line += text;

    // Binary append: the message's bare "\n" stays bare on Windows too.
    std::lock_guard<std::mutex> lock(g_logFileMutex);
    FILE* file = fopen(path, "ab");
    if (!file)
        return;
    fwrite(line.data(), 1, line.size(), file);
    fclose(file);
}

void LogText(const wchar16* text)
{
    char message[256];
    Text16ToAnsi(message, text);
    WriteLogLine(message);
}

void LogTextHex(const char* text, int32_t value)
{
    char message[256];
    snprintf(message, sizeof message, "%s0x%X", text ? text : "", static_cast<unsigned>(value));
    WriteLogLine(message);
}

void LogTextUnsigned(const char* text, uint32_t value)
{
    char message[256];
    snprintf(message, sizeof message, "%s%u", text ? text : "", static_cast<unsigned>(value));
    WriteLogLine(message);
}
