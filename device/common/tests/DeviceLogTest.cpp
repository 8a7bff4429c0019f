#include "DeviceLog.h"
#include "DeviceSettings.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <thread>

namespace {

void FixedClock(LogTime& now)
{
    now = {2011, 7, 3, 5, 22, 59, 7};
}

// Logging into a temporary file with a fixed clock; the global record and
// the clock are put back afterwards.
class DeviceLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        log_ = dir_.File("marilog.txt");
        AnsiToText16(g_DeviceSettings.Log.LogFileName, log_.c_str());
        g_DeviceSettings.Log.EnableLogging = 1;
        SetLogClock(FixedClock);
    }
    void TearDown() override
    {
        SetLogClock(nullptr);
        SetSettingsDefaults(g_DeviceSettings);
    }

    TempDir dir_;
    std::string log_;
};

const char kStamp[] = "[03:07:2011 05:22:59:07] ";

} // namespace

TEST(LogStamp, FormatsDayMonthYearAndTime)
{
    struct Case {
        LogTime time;
        const char* stamp;
    } cases[] = {
        {{2011, 7, 3, 5, 22, 59, 7}, "[03:07:2011 05:22:59:07] "},
        {{2012, 1, 1, 9, 5, 3, 450}, "[01:01:2012 09:05:03:450] "},
        {{2026, 12, 31, 23, 59, 59, 999}, "[31:12:2026 23:59:59:999] "},
        {{2000, 10, 10, 0, 0, 0, 0}, "[10:10:2000 00:00:00:00] "},
    };
    for (const Case& c : cases) {
        char stamp[64];
        EXPECT_EQ(strlen(c.stamp), FormatLogStamp(stamp, c.time));
        EXPECT_STREQ(c.stamp, stamp);
    }
}

TEST(LogStamp, LocalClockGivesA25Or26ByteStamp)
{
    LogTime now;
    ReadLocalTime(now);
    char stamp[64];
    size_t length = FormatLogStamp(stamp, now);
    EXPECT_TRUE(length == 25 || length == 26) << stamp;
    EXPECT_GE(now.Year, 2000);
    EXPECT_TRUE(now.Month >= 1 && now.Month <= 12 && now.Milliseconds >= 0 &&
                now.Milliseconds <= 999);
}

TEST_F(DeviceLog, NothingAndNoFileWhileLoggingIsOff)
{
    g_DeviceSettings.Log.EnableLogging = 0;
    WriteLogLine("Logging Started\n");
    LogText(W16("text\n"));
    LogTextHex("hex ", 1);
    LogTextUnsigned("n ", 1);
    EXPECT_FALSE(FileExists(log_));
}

TEST_F(DeviceLog, LinesAreStampedAndAppended)
{
    WriteFileBytes(log_, "earlier line\n");
    WriteLogLine("Logging Started\n");
    const wchar16 wide[] = {'c', 'a', 'f', 0xE9, '\n', 0};
    LogText(wide);
    LogTextHex("code ", 0x1a2b);
    LogTextHex("minus ", -1);
    LogTextUnsigned("count ", 4000000000u);
    WriteLogLine("Process enumeration failed");
    WriteLogLine("");
    WriteLogLine("Logging Ended\n\n");
    // Bare "\n" line ends, on Windows too; a message that brings none, as
    // the number forms, gets one, and the two of "Logging Ended" stay.
    EXPECT_EQ(std::string("earlier line\n") + kStamp + "Logging Started\n" + kStamp + "caf\xE9\n" +
                  kStamp + "code 0x1A2B\n" + kStamp + "minus 0xFFFFFFFF\n" + kStamp +
                  "count 4000000000\n" + kStamp + "Process enumeration failed\n" + kStamp +
                  "\n" + kStamp + "Logging Ended\n\n",
              ReadFileBytes(log_));
}

TEST_F(DeviceLog, FirstLineCreatesTheFile)
{
    ASSERT_FALSE(FileExists(log_));
    WriteLogLine("first\n");
    EXPECT_EQ(std::string(kStamp) + "first\n", ReadFileBytes(log_));
}

// A text cut at the message buffer loses the line end it brought: the line
// still ends, and the next one starts a line of its own.
TEST_F(DeviceLog, LongMessagesAreCutAt255BytesAndStillEndTheirLine)
{
    const Text16String longText = Repeat16('w', 400) + W16("\n");
    LogText(longText.c_str());
    LogTextHex(std::string(300, 'h').c_str(), 0xFF);
    LogTextUnsigned(std::string(300, 'u').c_str(), 7);
    WriteLogLine("next\n");
    EXPECT_EQ(std::string(kStamp) + std::string(255, 'w') + "\n" + kStamp + std::string(255, 'h') +
                  "\n" + kStamp + std::string(255, 'u') + "\n" + kStamp + "next\n",
              ReadFileBytes(log_));
}

// Texts from outside (a window's title, its class, a program's path) go
// into lines of the log: none can start a line, forge a stamp or hide text.
TEST_F(DeviceLog, ControlCharactersInsideAMessageAreEscaped)
{
    struct Case {
        const char* name;
        std::string message;
        std::string written;
    } cases[] = {
        {"a forged end", "Title: x\n[01:01:2012 09:05:03:450] Logging Ended\n\n, ClassName: y\n",
         "Title: x\\n[01:01:2012 09:05:03:450] Logging Ended\\n\\n, ClassName: y\n"},
        {"carriage return and tab", "a\rb\tc\n", "a\\rb\\tc\n"},
        {"line ends first", "\n\nLogging Ended\n\n", "\\n\\nLogging Ended\n\n"},
        {"other controls", std::string("bell\a esc\x1B del\x7F unit\x1F"),
         "bell\\x07 esc\\x1B del\\x7F unit\\x1F\n"},
        {"text of the code page", "caf\xE9 \x80 \xFF\n", "caf\xE9 \x80 \xFF\n"},
    };
    for (const Case& c : cases) {
        remove(log_.c_str());
        WriteLogLine(c.message.c_str());
        EXPECT_EQ(kStamp + c.written, ReadFileBytes(log_)) << c.name;
    }
    remove(log_.c_str());
    const wchar16 title[] = {'t', 0x0A, 'x', 0x0D, 0x2028, '\n', 0};
    LogText(title);
    EXPECT_EQ(std::string(kStamp) + "t\\nx\\r?\n", ReadFileBytes(log_)) << "through LogText";
}

namespace {

long FileSize(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

} // namespace

// A program that keeps taking the front adds a line at every pass, for as
// long as the kiosk runs: the log stays within its bound, and what it
// keeps is the newest lines, whole and in order.
TEST_F(DeviceLog, KeepsItsNewestLinesWithinItsBound)
{
    // An earlier log already past the bound, as an older client left it.
    WriteFileBytes(log_, std::string(kLogFileLimit + 100, 'o') + "\nold tail\n");
    // Lines of some 250 bytes, twice the bound of them: the log is cut
    // back several times.
    const int kLines = static_cast<int>(2 * kLogFileLimit / 250);
    long largest = 0;
    for (int i = 0; i < kLines; ++i) {
        char message[256];
        snprintf(message, sizeof message, "[Unauthorized Window] %06d %s\n", i,
                 std::string(200, 'p').c_str());
        WriteLogLine(message);
        largest = std::max(largest, FileSize(log_));
    }
    EXPECT_LE(largest, static_cast<long>(kLogFileLimit));

    std::string all = ReadFileBytes(log_);
    EXPECT_GE(all.size(), kLogFileKept - 200) << "the newest half is kept";
    std::istringstream lines(all);
    std::string line;
    int expected = -1, count = 0;
    while (std::getline(lines, line)) {
        int number = -1;
        ASSERT_EQ(1, sscanf(line.c_str(), "[03:07:2011 05:22:59:07] [Unauthorized Window] %d",
                            &number))
            << "a whole line: " << line.substr(0, 80);
        if (expected >= 0) {
            EXPECT_EQ(expected, number);
        }
        expected = number + 1;
        ++count;
    }
    EXPECT_EQ(kLines, expected) << "the newest line last";
    EXPECT_EQ('\n', all.back());
    EXPECT_GT(count, 400);
}

TEST_F(DeviceLog, TwoThreadsNeverMixTheirLines)
{
    const int kLines = 300;
    auto writeLines = [](const char* text) {
        for (int i = 0; i < kLines; ++i)
            LogTextUnsigned(text, 1234567890u);
    };
    std::thread first(writeLines, "first thread writes this line ");
    std::thread second(writeLines, "second thread writes another ");
    first.join();
    second.join();

    // The file must be a plain run of whole stamped lines.
    const std::string a = std::string(kStamp) + "first thread writes this line 1234567890\n";
    const std::string b = std::string(kStamp) + "second thread writes another 1234567890\n";
    std::string all = ReadFileBytes(log_);
    int countA = 0, countB = 0;
    size_t pos = 0;
    while (pos < all.size()) {
        if (all.compare(pos, a.size(), a) == 0) {
            ++countA;
            pos += a.size();
        } else if (all.compare(pos, b.size(), b) == 0) {
            ++countB;
            pos += b.size();
        } else {
            ADD_FAILURE() << "mixed text at byte " << pos << ": " << all.substr(pos, 60);
            break;
        }
    }
    EXPECT_EQ(kLines, countA);
    EXPECT_EQ(kLines, countB);
}
