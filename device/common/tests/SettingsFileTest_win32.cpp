// Replacing the settings file while another program has it open: the move
// is retried for a while, and a reader that stays gives a clean failure.
#include "OpenAsReader.h"
#include "SettingsFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <thread>

TEST(SettingsFileWin32, ReaderHoldingTheFileMakesTheSaveFailCleanly)
{
    TempDir dir;
    const std::string path = dir.File("wddevice.cfg");
    DeviceSettings old;
    ASSERT_EQ(0, SaveSettingsXml(old, path.c_str()));
    const std::string oldBytes = ReadFileBytes(path);

    HANDLE reader = OpenAsReader(path);
    ASSERT_NE(INVALID_HANDLE_VALUE, reader);
    DeviceSettings changed;
    changed.Log.EnableLogging = 1;
    changed.State = 1;
    EXPECT_EQ(-1, SaveSettingsXml(changed, path.c_str()));
    CloseHandle(reader);

    EXPECT_EQ(1, changed.State);
    EXPECT_EQ(oldBytes, ReadFileBytes(path));
    EXPECT_EQ(std::vector<std::string>{"wddevice.cfg"}, dir.Names());
}

TEST(SettingsFileWin32, SaveWaitsForAShortReader)
{
    TempDir dir;
    const std::string path = dir.File("wddevice.cfg");
    DeviceSettings s;
    ASSERT_EQ(0, SaveSettingsXml(s, path.c_str()));

    HANDLE reader = OpenAsReader(path);
    ASSERT_NE(INVALID_HANDLE_VALUE, reader);
    // Released once the save has written its own file and waits to put it
    // in place, however slowly this machine runs it.
    std::thread release([reader, &dir] {
        for (int i = 0; i < 10000 && dir.Names().size() < 2; ++i)
            Sleep(1);
        CloseHandle(reader);
    });
    s.Log.EnableLogging = 1;
    EXPECT_EQ(0, SaveSettingsXml(s, path.c_str()));
    release.join();

    EXPECT_EQ(1, ReadBack(path).Log.EnableLogging);
}
