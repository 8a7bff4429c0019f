#include "DeviceLog.h"
#include "DeviceSettings.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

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
    LogTextHex("|minus ", -1);
    LogTextUnsigned("|count ", 4000000000u);
    WriteLogLine("\nLogging Ended\n\n");
    // Bare "\n" line ends, on Windows too; the number forms add none.
    EXPECT_EQ(std::string("earlier line\n") + kStamp + "Logging Started\n" + kStamp + "caf\xE9\n" +
                  kStamp + "code 0x1A2B" + kStamp + "|minus 0xFFFFFFFF" + kStamp +
                  "|count 4000000000" + kStamp + "\nLogging Ended\n\n",
              ReadFileBytes(log_));
}

TEST_F(DeviceLog, FirstLineCreatesTheFile)
{
    ASSERT_FALSE(FileExists(log_));
    WriteLogLine("first\n");
    EXPECT_EQ(std::string(kStamp) + "first\n", ReadFileBytes(log_));
}

TEST_F(DeviceLog, LongMessagesAreCutAt255Bytes)
{
    const Text16String longText = Repeat16('w', 400);
    LogText(longText.c_str());
    LogTextHex(std::string(300, 'h').c_str(), 0xFF);
    LogTextUnsigned(std::string(300, 'u').c_str(), 7);
    EXPECT_EQ(std::string(kStamp) + std::string(255, 'w') + kStamp + std::string(255, 'h') +
                  kStamp + std::string(255, 'u'),
              ReadFileBytes(log_));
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

    // The messages carry no line end: the file must be a plain run of whole
    // stamped messages.
    const std::string a = std::string(kStamp) + "first thread writes this line 1234567890";
    const std::string b = std::string(kStamp) + "second thread writes another 1234567890";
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
