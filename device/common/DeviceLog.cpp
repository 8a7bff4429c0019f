#include "DeviceLog.h"

#include "AtomicFile.h"
#include "DeviceSettings.h"
#include "SettingsDocument.h"

#include <stdio.h>

#include <mutex>
#include <string>

namespace {

LogClock g_logClock = ReadLocalTime;

// The client logs from two threads; appends of one process are serialised so
// that no line is split or lost (an append on Windows is a seek and a write).
std::mutex g_logFileMutex;

// The escape of a control character: the usual letter where there is one.
void AppendEscape(std::string& out, unsigned char c)
{
    static const char kHex[] = "0123456789ABCDEF";
    switch (c) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default:
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
}

// The message as one line of the log: control characters inside it
// escaped, its own line ends kept, one added when it has none.
std::string LogLineText(const char* text)
{
    std::string message = text ? text : "";
    size_t body = message.find_last_not_of('\n') + 1;   // npos + 1 == 0: only line ends
    std::string line;
    for (size_t i = 0; i < body; ++i) {
        unsigned char c = static_cast<unsigned char>(message[i]);
        if (c < 0x20 || c == 0x7F)
            AppendEscape(line, c);
        else
            line += static_cast<char>(c);
    }
    line.append(message, body, std::string::npos);
    if (body == message.size())
        line += '\n';
    return line;
}

// The log rewritten as its newest whole lines and the new one, within
// kLogFileKept bytes. False when it cannot be replaced at once; it is then
// as it was.
bool ReplaceWithNewestLines(const char* path, const std::string& line)
{
    // A log that cannot be read whole is not cut down to the new line.
    std::string old;
    if (ReadWholeFile(path, old, WhileHeld::GiveUp) != WholeFile::Read)
        return false;
    size_t room = kLogFileKept > line.size() ? kLogFileKept - line.size() : 0;
    size_t from = old.size() > room ? old.size() - room : 0;
    if (from > 0) {
        // The first line that begins at or after `from`.
        size_t end = old.find('\n', from - 1);
        from = end == std::string::npos ? old.size() : end + 1;
    }
    std::string kept = old.substr(from) + line;
    return WriteFileAtomically(path, kept.data(), kept.size(), WhileHeld::GiveUp);
}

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

std::string FormatLogLine(const char* text)
{
    LogTime now;
    g_logClock(now);
    char stamp[64];
    std::string line(stamp, FormatLogStamp(stamp, now));
    return line + LogLineText(text);
}

void AppendLogLine(const char* path, const std::string& line)
{
    // Binary append: the message's bare "\n" stays bare on Windows too.
    std::lock_guard<std::mutex> lock(g_logFileMutex);
    FILE* file = fopen(path, "ab");
    if (!file)
        return;
    long size = fseek(file, 0, SEEK_END) == 0 ? ftell(file) : -1;
    if (size >= 0 && static_cast<size_t>(size) + line.size() > kLogFileLimit) {
        fclose(file);
        if (ReplaceWithNewestLines(path, line))
            return;
        // Not replaced (a reader holds it): the line is added uncut, as long
        // as the log stays within what it may grow to meanwhile.
        if (static_cast<size_t>(size) + line.size() > kLogFileHeldLimit)
            return;
        file = fopen(path, "ab");
        if (!file)
            return;
    }
    fwrite(line.data(), 1, line.size(), file);
    fclose(file);
}

void WriteLogLine(const char* text)
{
    if (!g_DeviceSettings.Log.EnableLogging)
        return;
    char path[260];
    Text16ToAnsi(path, g_DeviceSettings.Log.LogFileName);
    AppendLogLine(path, FormatLogLine(text));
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
