// The launcher's texts: built as the manager expects them, refused when a
// buffer of 260 bytes cannot hold them.
#include "LaunchCommand.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>

TEST(LaunchCommand, DescriptionBesideTheLauncherAndQuotedCommand)
{
    struct {
        const char *launcher, *argument, *path;
    } cases[] = {
        {"C:\\Build\\cablaunch.exe", "appinstall.ini", "C:\\Build\\appinstall.ini"},
        {"C:\\Build\\cablaunch.exe", "C:\\Other\\a.ini", "C:\\Build\\C:\\Other\\a.ini"},
        {"C:\\Build\\cablaunch.exe", "", "C:\\Build\\"},
        {"cablaunch.exe", "a.ini", "cablaunch.exe\\a.ini"},
    };
    for (const auto &c : cases) {
        char path[kLaunchTextCapacity];
        EXPECT_TRUE(DescriptionPath(c.launcher, c.argument, path, sizeof path)) << c.argument;
        EXPECT_STREQ(c.path, path) << c.argument;
    }
    char line[kLaunchTextCapacity];
    ASSERT_TRUE(LaunchCommandLine("C:\\Program Files\\ActiveSync\\CEAppMgr.exe",
                                  "C:\\Build\\appinstall.ini", line, sizeof line));
    EXPECT_STREQ("\"C:\\Program Files\\ActiveSync\\CEAppMgr.exe\" \"C:\\Build\\appinstall.ini\"",
                 line);
}

// Each path goes into quotes on the manager's command line: a built path
// that would end them early (a quote inside it, or a backslash before the
// closing quote, as the empty argument leaves) starts nothing.
TEST(LaunchCommand, PathsThatWouldEndTheirQuotesAreRefused)
{
    const char *launcher = "C:\\Build\\cablaunch.exe";
    const char *manager = "C:\\Program Files\\ActiveSync\\CEAppMgr.exe";
    struct {
        const char *manager, *argument;
        bool builds;
    } cases[] = {
        {manager, "a.ini\" /x \"b", false},
        {manager, "\"", false},
        {manager, "a\"b.ini", false},
        {manager, "sub\\", false},
        {manager, "a.ini\\", false},
        {manager, "", false},
        {manager, "sub\\\\", false},
        {"C:\\Active\"Sync\\CEAppMgr.exe", "a.ini", false},
        {"C:\\ActiveSync\\", "a.ini", false},
        {manager, "sub\\a b.ini", true},
        {manager, "a\\.ini", true},
    };
    for (const auto &c : cases) {
        char path[kLaunchTextCapacity], line[kLaunchTextCapacity];
        bool built = DescriptionPath(launcher, c.argument, path, sizeof path) &&
                     LaunchCommandLine(c.manager, path, line, sizeof line);
        EXPECT_EQ(c.builds, built) << c.manager << " | " << c.argument;
    }
}

TEST(LaunchCommand, TextsThatDoNotFitAreRefused)
{
    char path[kLaunchTextCapacity];
    std::string folder = "C:\\" + std::string(245, 'f') + "\\cablaunch.exe";
    // 249 characters of folder and backslash: 10 more fit, 11 do not.
    EXPECT_TRUE(DescriptionPath(folder.c_str(), "1234567890", path, sizeof path));
    EXPECT_EQ(259u, std::string(path).size());
    EXPECT_FALSE(DescriptionPath(folder.c_str(), "12345678901", path, sizeof path));
    EXPECT_STREQ("", path);

    char line[kLaunchTextCapacity];
    std::string manager(128, 'm');
    EXPECT_TRUE(LaunchCommandLine(manager.c_str(), std::string(126, 'd').c_str(), line, sizeof line));
    EXPECT_FALSE(LaunchCommandLine(manager.c_str(), std::string(127, 'd').c_str(), line, sizeof line));
    EXPECT_STREQ("", line);
}

TEST(LaunchCommand, RegistryTextWithoutTerminatorIsReadSafely)
{
    struct {
        const char *name;
        std::string data;
        size_t bytesRead;
        bool fits;
        std::string text;
    } cases[] = {
        {"terminated", std::string("C:\\m.exe\0", 9), 9, true, "C:\\m.exe"},
        {"no terminator", "C:\\m.exe", 8, true, "C:\\m.exe"},
        {"nothing read", "", 0, true, ""},
        {"fills the buffer", std::string(16, 'x'), 16, false, ""},
        {"fills it, terminated", std::string(15, 'x') + '\0', 16, true, std::string(15, 'x')},
    };
    for (const auto &c : cases) {
        char buffer[16];
        memset(buffer, 'Z', sizeof buffer);
        memcpy(buffer, c.data.data(), c.data.size());
        EXPECT_EQ(c.fits, TerminateRegistryText(buffer, sizeof buffer, c.bytesRead)) << c.name;
        if (c.fits) {
            EXPECT_EQ(c.text, std::string(buffer)) << c.name;
        }
    }
}
