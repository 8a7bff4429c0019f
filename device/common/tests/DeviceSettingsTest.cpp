#include "DeviceSettings.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct FieldChange {
    const char* change;
    std::function<void(DeviceSettings&)> apply;
    bool comparesEqual; // whether the changed record still equals the original
};

#define CHANGE(equal, statement) {#statement, [](DeviceSettings& s) { statement; }, equal}

// Changes within a list, one per row; each field by itself is changed
// through the record's field list (ChangeField). A field forgotten in a
// comparison leaves its row equal, a field forgotten in a copy leaves the
// copy unequal to its source.
const FieldChange kFieldChanges[] = {
    CHANGE(false, std::swap(s.Main.Applications[0], s.Main.Applications[1])),
    CHANGE(false, s.Main.Applications[0].Titles[1] = "Caf\xC9 <1>"),
    CHANGE(true, std::swap(s.Main.Applications[0].Titles[0], s.Main.Applications[0].Titles[1])),
    CHANGE(false, s.Keypad.EnabledKeys[2] = 115),
    CHANGE(true, std::swap(s.Keypad.EnabledKeys[0], s.Keypad.EnabledKeys[2])),
    CHANGE(false, s.Keypad.Shortcuts[0] = "113,caf\xE9 & <more>"),
    CHANGE(false, s.Keypad.Shortcuts.pop_back()),
    CHANGE(true, std::swap(s.Keypad.Shortcuts[0], s.Keypad.Shortcuts[1])),
};

} // namespace

TEST(DeviceSettings, NewRecordHoldsTheDefaults)
{
    DeviceSettings s;
    EXPECT_EQ(0, s.State);
    EXPECT_EQ("", Describe16(s.FilePath));
    EXPECT_TRUE(s.Main.Applications.empty());
    EXPECT_EQ("", Describe16(s.Main.TitleText));
    EXPECT_EQ(1, s.Main.TaskManager);
    EXPECT_EQ(1, s.Main.BatteryIndicator);
    EXPECT_EQ("", Describe16(s.Main.BackgroundImagePath));
    EXPECT_EQ(0, s.Main.FitToScreen);
    EXPECT_EQ(10841658u, s.Main.BarColor);
    EXPECT_EQ(0xFFFFFFu, s.Main.TitleColor);
    EXPECT_EQ(2434341u, s.Main.BarBorderColor);
    EXPECT_EQ(0xFFFFFFu, s.Main.BgColor);
    EXPECT_EQ(0u, s.Main.LabelColor);
    EXPECT_EQ(0, s.Main.ShowDate);
    EXPECT_EQ(1, s.Main.ShowTime);
    EXPECT_EQ(1, s.Main.ShowWiFi);
    EXPECT_EQ(1, s.Keypad.DisableKeypad);
    EXPECT_TRUE(s.Keypad.EnabledKeys.empty());
    EXPECT_TRUE(s.Keypad.Shortcuts.empty());
    EXPECT_TRUE(s.Phone == PhoneSettings({0, 0, 0, 0}));
    EXPECT_EQ("", Describe16(s.Admin.AdminCode));
    EXPECT_EQ(1, s.Admin.BeepOnTap);
    EXPECT_EQ(1, s.Admin.ShowButtonPressedStateOnTap);
    EXPECT_EQ(1, s.Admin.ShowUnlockIconOnMainScreen);
    EXPECT_TRUE(s.Misc == MiscSettings({0, 1, 1, 0, 0, 1, 0}));
    EXPECT_TRUE(s.ToolBox == ToolBoxSettings({0, 0, 0, 0}));
    EXPECT_EQ("\\marilog.txt", Describe16(s.Log.LogFileName));
    EXPECT_EQ(0, s.Log.EnableLogging);
    EXPECT_EQ(0, s.Version);
    EXPECT_EQ(DescribeRecord(s), DescribeRecord(g_DeviceSettings));
}

TEST(DeviceSettings, SetSettingsDefaultsResetsEveryField)
{
    DeviceSettings s = RichRecord();
    SetSettingsDefaults(s);
    EXPECT_EQ(DescribeRecord(DeviceSettings()), DescribeRecord(s));
}

TEST(DeviceSettings, NewAppEntryIsEmpty)
{
    AppEntry a;
    EXPECT_EQ("", Describe16(a.Name) + Describe16(a.Path) + Describe16(a.Parameters) +
                      Describe16(a.IconPath));
    EXPECT_EQ(0, a.AutoStart | a.HideIcon | a.Fullscreen | a.LaunchAtResume |
                     a.BringToFrontOnTap | a.TitlesAction);
    EXPECT_TRUE(a.Titles.empty());
}

// The comparison ignores State, FilePath and Version; assignment copies
// everything but State and Version.
static void ExpectComparedAndCopied(const DeviceSettings& original, const DeviceSettings& changed,
                             bool comparesEqual)
{
    EXPECT_EQ(comparesEqual, original == changed);
    EXPECT_EQ(!comparesEqual, original != changed);
    DeviceSettings target;
    target.State = 7;
    target.Version = 9;
    target = changed;
    DeviceSettings expected = changed;
    expected.State = 7;
    expected.Version = 9;
    EXPECT_EQ(DescribeRecord(expected), DescribeRecord(target));
    EXPECT_TRUE(target == changed);
}

TEST(DeviceSettings, EachFieldCountsInComparisonAndCopy)
{
    const DeviceSettings original = RichRecord();
    std::string field;
    for (size_t i = 0;; ++i) {
        DeviceSettings changed = original;
        if (!ChangeField(changed, i, field))
            break;
        SCOPED_TRACE(field);
        ExpectComparedAndCopied(original, changed,
                                field == "State" || field == "FilePath" || field == "Version" ||
                                    field == "FileForm.Utf8");
    }
    for (const FieldChange& row : kFieldChanges) {
        SCOPED_TRACE(row.change);
        DeviceSettings changed = original;
        row.apply(changed);
        ExpectComparedAndCopied(original, changed, row.comparesEqual);
    }
}

// The round trips rest on it: a field left at its default would come back
// the same whether or not it was written and read.
TEST(DeviceSettings, RichRecordSetsEveryFieldAwayFromItsDefault)
{
    DeviceSettings defaults;
    defaults.Main.Applications.resize(1);
    // The rich record was never read from a file: it is written in ANSI.
    EXPECT_EQ((std::vector<std::string>{"Log.LogFileName", "FileForm.Utf8"}),
              FieldsAlike(RichRecord(), defaults));
}

TEST(DeviceSettings, SelfAssignmentChangesNothing)
{
    DeviceSettings s = RichRecord();
    const std::string before = DescribeRecord(s);
    DeviceSettings& alias = s;
    s = alias;
    EXPECT_EQ(before, DescribeRecord(s));
}

TEST(DeviceSettings, KeyListsCompareByLengthAndMembership)
{
    struct Case {
        std::vector<int32_t> left, right;
        bool equal;
    } cases[] = {
        {{13, 27}, {27, 13}, true},
        {{13}, {13, 27}, false},
        {{1, 1, 2}, {1, 2, 2}, true},
        {{1, 2}, {1, 3}, false},
        {{}, {}, true},
    };
    for (const Case& c : cases) {
        KeypadSettings left, right;
        left.EnabledKeys = c.left;
        right.EnabledKeys = c.right;
        EXPECT_EQ(c.equal, left == right) << ::testing::PrintToString(c.left) << " vs "
                                          << ::testing::PrintToString(c.right);
    }
    KeypadSettings left, right;
    left.Shortcuts = {"1,a", "1,a", "2,b"};
    right.Shortcuts = {"1,a", "2,b", "2,b"};
    EXPECT_TRUE(left == right);
}

TEST(DeviceSettings, ReplaceApplicationKeepsLengthAndOrder)
{
    MainSettings main;
    main.AddApplication(W16("A"), W16("\\a.exe"), W16(""), W16(""), 0, 0, 0, 0, 0, {}, 0);
    main.AddApplication(W16("B"), W16("\\b.exe"), W16(""), W16(""), 0, 0, 0, 0, 0, {"b"}, 1);
    main.AddApplication(W16("C"), W16("\\c.exe"), W16(""), W16(""), 1, 0, 0, 0, 0, {}, 0);
    const std::vector<AppEntry> before = main.Applications;

    main.ReplaceApplication(W16("N"), W16("\\n.exe"), W16("-p"), W16("n.ico"), 1, 1, 0, 1, 0,
                            {"t1", "t2"}, 2, 0);
    ASSERT_EQ(3u, main.Applications.size());
    const AppEntry& replaced = main.Applications[0];
    EXPECT_EQ("N|\\n.exe|-p|n.ico", Describe16(replaced.Name) + "|" + Describe16(replaced.Path) +
                                        "|" + Describe16(replaced.Parameters) + "|" +
                                        Describe16(replaced.IconPath));
    EXPECT_EQ(1, replaced.AutoStart);
    EXPECT_EQ(1, replaced.HideIcon);
    EXPECT_EQ(0, replaced.Fullscreen);
    EXPECT_EQ(1, replaced.LaunchAtResume);
    EXPECT_EQ(0, replaced.BringToFrontOnTap);
    EXPECT_EQ(NarrowTextList({"t1", "t2"}), replaced.Titles);
    EXPECT_EQ(2, replaced.TitlesAction);
    EXPECT_TRUE(main.Applications[1] == before[1]);
    EXPECT_TRUE(main.Applications[2] == before[2]);

    // A position past the end is refused rather than written out of bounds.
    const std::vector<AppEntry> kept = main.Applications;
    main.ReplaceApplication(W16("X"), W16(""), W16(""), W16(""), 0, 0, 0, 0, 0, {}, 0, 3);
    EXPECT_TRUE(main.Applications == kept);
}

TEST(DeviceSettings, TextsAreCutAtTheirFieldLimit)
{
    MainSettings main;
    const Text16String name63 = Repeat16('n', 63), name64 = Repeat16('n', 64);
    const Text16String path300 = Repeat16('p', 300);
    main.AddApplication(name63.c_str(), path300.c_str(), path300.c_str(), path300.c_str(), 0, 0,
                        0, 0, 0, {}, 0);
    main.AddApplication(name64.c_str(), W16(""), W16(""), W16(""), 0, 0, 0, 0, 0, {}, 0);
    EXPECT_EQ(name63, main.Applications[0].Name);
    EXPECT_EQ(name63, main.Applications[1].Name);
    EXPECT_EQ(Repeat16('p', 259), main.Applications[0].Path);
    EXPECT_EQ(Repeat16('p', 259), main.Applications[0].IconPath);
}
