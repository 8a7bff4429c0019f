// Host and Wine tests of the kiosk desktop's pure core: layout by DPI,
// admin-tap counting, icon-path texts and item-to-application mapping.
#include <gtest/gtest.h>
#include <string>
#include "AdminTaps.h"
#include "AppIndex.h"
#include "DesktopLayout.h"
#include "IconPath.h"

TEST(DesktopLayout, SizesFollowTheScreenDpi)
{
    struct { int dpi, icon, bar, font; } cases[] = {
        {96, 32, 26, -13}, {128, 43, 26, -17}, {131, 44, 26, -18},
        {192, 64, 52, -26}, {120, 32, 26, -16}, {0, 32, 26, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.icon, IconSizeForDpi(c.dpi)) << "dpi " << c.dpi;
        EXPECT_EQ(c.bar, BarHeightForDpi(c.dpi)) << "dpi " << c.dpi;
        EXPECT_EQ(c.font, TitleFontHeight(c.dpi)) << "dpi " << c.dpi;
    }
}

TEST(DesktopLayout, IconListLeavesRoomForStripAndBar)
{
    struct { bool bar, title; int top, expectTop, expectHeight; } cases[] = {
        {false, false, 0, 0, 640},
        {true, false, 0, 0, 588},
        {false, true, 0, 52, 588},
        {true, true, 0, 52, 536},
        // A title once laid out keeps the list below the strip.
        {true, false, 52, 52, 588},
    };
    int row = 0;
    for (const auto &c : cases) {
        IconListPlace p = PlaceIconList(640, 52, c.bar, c.title, c.top);
        EXPECT_EQ(c.expectTop, p.Top) << "row " << row;
        EXPECT_EQ(c.expectHeight, p.Height) << "row " << row;
        ++row;
    }
}

TEST(AdminTaps, EveryFifthTapAsksForLogon)
{
    int count = 0;
    std::string seen;
    for (int i = 0; i < 11; ++i)
        seen += CountTapReachesLogon(count) ? 'L' : '.';
    EXPECT_EQ("....L....L.", seen);
    EXPECT_EQ(1, count);
}

TEST(IconPath, FileNamePartIsAfterTheLastBackslash)
{
    struct { const char16_t *path, *name; } cases[] = {
        {u"C:\\Icons\\mail.png", u"mail.png"},
        {u"mail.png", u"mail.png"},
        {u"\\windows\\", u""},
        {u"", u""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(std::u16string(c.name), std::u16string(FileNamePart(c.path)));
}

TEST(IconPath, LibraryFormSplitsAtTheFirstComma)
{
    struct { const char16_t *path, *file; int index; } cases[] = {
        {u"#\\windows\\calc.exe,2", u"\\windows\\calc.exe", 2},
        {u"#\\windows\\shell.dll,-101", u"\\windows\\shell.dll", -101},
        {u"#a.dll,3,4", u"a.dll", 3},
        {u"#a.dll, 7x", u"a.dll", 7},
        {u"#a.dll,", u"a.dll", 0},
        {u"#a.dll", u"a.dll", 0},
        {u"#a.dll,99999999999", u"a.dll", 2147483647},
        {u"#a.dll,-99999999999", u"a.dll", -2147483647 - 1},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(IsLibraryIconPath(c.path));
        char16_t file[260];
        int index = -1;
        SplitLibraryIconPath(c.path, file, 260, &index);
        EXPECT_EQ(std::u16string(c.file), std::u16string(file));
        EXPECT_EQ(c.index, index);
    }
    EXPECT_FALSE(IsLibraryIconPath(u"mail.png"));
    EXPECT_FALSE(IsLibraryIconPath(u""));
}

TEST(IconPath, LibraryFileIsCutAtItsBuffer)
{
    char16_t file[6];
    int index = 0;
    SplitLibraryIconPath(u"#abcdefghij,5", file, 6, &index);
    EXPECT_EQ(std::u16string(u"abcde"), std::u16string(file));
    EXPECT_EQ(5, index);
}

TEST(AppIndex, HiddenApplicationsHaveNoItem)
{
    const bool hidden[] = {false, true, false, true, true, false};
    auto isHidden = [&](int i) { return hidden[i]; };
    struct { int item, app; } cases[] = {
        {0, 0}, {1, 2}, {2, 5}, {3, -1}, {-1, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.app, VisibleIndexToApp(c.item, 6, isHidden)) << "item " << c.item;
    EXPECT_EQ(-1, VisibleIndexToApp(0, 0, isHidden));
}
