// The client's decisions on their own: command line, version text, keys,
// taskbar taps, process and window matching, the implied applications and
// the copy-data payload.
#include <gtest/gtest.h>

#include "ClientRules.h"

#include <string.h>

namespace {

std::string Narrow(const wchar16 *text)
{
    std::string out;
    for (; *text; ++text)
        out += static_cast<char>(*text);
    return out;
}

TEST(ClientCommandLine, OnlyTheExactSwitchesCount)
{
    const struct { const wchar16 *line; ClientCommand expected; } rows[] = {
        {W16("-r"), CommandReboot},
        {W16("-startup"), CommandStartup},
        {W16("-afterinstall"), CommandAfterInstall},
        {W16(""), CommandNormal},
        {W16("-startup "), CommandNormal},
        {W16("-startupx"), CommandNormal},
        {W16("-R"), CommandNormal},
        {W16("-r -startup"), CommandNormal},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.expected, ParseClientCommandLine(row.line)) << "\"" << Narrow(row.line) << "\"";
    EXPECT_EQ(CommandNormal, ParseClientCommandLine(nullptr));
}

TEST(ClientVersion, FourPartsFromTheFixedVersion)
{
    wchar16 text[64] = {};
    FormatFileVersion(text, 0x00010002, 0x0003000A);
    EXPECT_EQ("v1.2.3.10", Narrow(text));
    FormatFileVersion(text, 0xFFFFFFFF, 0xFFFFFFFF);
    EXPECT_EQ("v65535.65535.65535.65535", Narrow(text));
}

DeviceSettings KeySettings(std::vector<int32_t> enabled, int call, int hangup, int phone)
{
    DeviceSettings s;
    s.Keypad.DisableKeypad = 1;
    s.Keypad.EnabledKeys = enabled;
    s.Phone.EnableCallButton = call;
    s.Phone.EnableHangupButton = hangup;
    s.Phone.Enable = phone;
    return s;
}

TEST(ClientKeys, WhatPassesTheHook)
{
    const struct { const char *name; DeviceSettings settings; uint32_t vk, scan; bool passes; } rows[] = {
        {"enabled key", KeySettings({13, 27}, 0, 0, 0), 27, 1, true},
        {"other key", KeySettings({13, 27}, 0, 0, 0), 65, 30, false},
        {"software backspace", KeySettings({}, 0, 0, 0), 8, 0, true},
        {"hardware backspace", KeySettings({}, 0, 0, 0), 8, 14, false},
        {"call key enabled", KeySettings({}, 1, 0, 0), CallKey, 1, true},
        {"call key not enabled", KeySettings({}, 0, 1, 1), CallKey, 1, false},
        {"hang-up key enabled", KeySettings({}, 0, 1, 0), HangupKey, 1, true},
        {"hang-up key not enabled", KeySettings({}, 1, 0, 1), HangupKey, 1, false},
        {"highest key code enabled", KeySettings({255}, 0, 0, 0), 255, 5, true},
        {"code past the key codes", KeySettings({256 + 65, -1}, 0, 0, 0), 65, 30, false},
        {"code past the key codes, asked for", KeySettings({256 + 65}, 0, 0, 0), 256 + 65, 30, false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.passes, KeyFilterPasses(MakeKeyFilter(row.settings), row.vk, row.scan))
            << row.name;
}

TEST(ClientKeys, WhatTheTaskbarMustNotActOnWithoutTheHook)
{
    DeviceSettings unlocked = KeySettings({}, 0, 0, 1);
    unlocked.Keypad.DisableKeypad = 0;
    const struct { const char *name; DeviceSettings settings; uint32_t vk; bool neutral; } rows[] = {
        {"call key, phone off", KeySettings({}, 1, 1, 0), CallKey, true},
        {"hang-up key, phone on", KeySettings({}, 0, 0, 1), HangupKey, false},
        {"locked key", KeySettings({13}, 0, 0, 0), 65, true},
        {"enabled key", KeySettings({65}, 0, 0, 0), 65, false},
        {"keypad not locked", unlocked, 65, false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.neutral, TaskbarNeutralisesHotKey(row.settings, row.vk)) << row.name;
}

TEST(ClientKeys, ShortcutKeyCodesAsAtoiReadsThem)
{
    const struct { const char *entry; int32_t code; } rows[] = {
        {"65,Mail", 65}, {"65", 65}, {",,66,x", 66}, {" 67 ,y", 67},
        {"-5,x", -5}, {"abc,65", 0}, {"", 0}, {",,,", 0}, {"12abc,x", 12},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.code, ShortcutKeyCode(row.entry)) << "\"" << row.entry << "\"";
    EXPECT_EQ(2, CountShortcuts({"65,a", "66,b", "65", "x"}, 65));
    EXPECT_EQ(0, CountShortcuts({"66,b"}, 65));
}

TEST(ClientTaskbar, TapZonesOnBothScreens)
{
    // The taskbar spans the screen's width, one bar high; the title text is
    // 90 pixels wide.
    const struct { const char *name; int width, bar, x, y; TaskbarTapZone zone; } rows[] = {
        {"480: corner", 480, 52, 470, 10, TapCorner},
        {"480: corner's left edge", 480, 52, 428, 51, TapCorner},
        {"480: left of the corner", 480, 52, 427, 10, TapStrip},
        {"480: strip's left edge", 480, 52, 52 + 90, 10, TapStrip},
        {"480: on the title", 480, 52, 52 + 89, 10, TapElsewhere},
        {"480: Start", 480, 52, 5, 5, TapElsewhere},
        {"240: corner", 240, 26, 215, 5, TapCorner},
        {"240: left of the corner", 240, 26, 213, 5, TapStrip},
        {"320: corner is 26", 320, 26, 294, 5, TapCorner},
        {"320: corner is 26, left of it", 320, 26, 293, 5, TapStrip},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.zone, ClassifyTaskbarTap(row.width, 0, row.width, row.bar, 90, row.x, row.y))
            << row.name;
    EXPECT_EQ(52, TaskbarCornerEdge(480));
    EXPECT_EQ(26, TaskbarCornerEdge(320));
}

TEST(ClientProcesses, NameMatchesTheEntryFileWithoutExtension)
{
    const struct { const char *name; const wchar16 *exe, *path; bool matches; } rows[] = {
        {"same name", W16("Vistrel.exe"), W16("\\Program Files\\Marivant\\Vistrel.exe"), true},
        {"case ignored", W16("VISTREL.EXE"), W16("\\x\\vistrel.exe"), true},
        {"begins like it", W16("Vistrel2.exe"), W16("\\x\\Vistrel.exe"), true},
        {"shorter", W16("Vis.exe"), W16("\\x\\Vistrel.exe"), false},
        {"other", W16("testapp.exe"), W16("\\x\\Vistrel.exe"), false},
        {"no extension", W16("rapiclnt"), W16("rapiclnt"), true},
        {"dotted folder", W16("app.exe"), W16("\\a.b\\app"), true},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.matches, ProcessNameMatchesEntry(row.exe, row.path)) << row.name;
}

AppEntry Entry(const wchar16 *path, int action, NarrowTextList titles)
{
    AppEntry e;
    CopyText16(e.Path, path);
    e.TitlesAction = action;
    e.Titles = titles;
    return e;
}

TEST(ClientWindows, ApplicationByFullPathAndTitleRule)
{
    std::vector<AppEntry> apps = {Entry(W16("\\windows\\Vistrel.exe"), 0, {}),
                                  Entry(W16("\\Program Files\\App\\app.exe"), 1, {"Settings"}),
                                  Entry(W16("\\Program Files\\App\\APP.exe"), 0, {})};
    EXPECT_EQ(1, FindApplicationByPath(apps, W16("\\program files\\app\\app.exe")));
    EXPECT_EQ(-1, FindApplicationByPath(apps, W16("\\Program Files\\App\\app2.exe")));

    const struct { const char *name; AppEntry entry; const char *title; bool allowed; } rows[] = {
        {"no rule", Entry(W16("x"), 0, {"A"}), "A", true},
        {"unknown rule", Entry(W16("x"), 3, {"A"}), "A", true},
        {"refused title", Entry(W16("x"), 1, {"A", "B"}), "B", false},
        {"title not refused", Entry(W16("x"), 1, {"A"}), "a", true},
        {"only listed, listed", Entry(W16("x"), 2, {"A"}), "A", true},
        {"only listed, other", Entry(W16("x"), 2, {"A"}), "B", false},
        {"only listed, empty list", Entry(W16("x"), 2, {}), "", false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.allowed, TitleRuleAllows(row.entry, row.title)) << row.name;
}

TEST(ClientWindows, SystemWindowsByClassAndTitle)
{
    const struct { const wchar16 *className, *title; bool system; } rows[] = {
        {W16("Dialog"), W16("Password"), true},
        {W16("Dialog"), W16("Owner Information"), true},
        {W16("Dialog"), W16(""), true},
        {W16("Dialog"), W16("Unlock"), true},
        {W16("ConfettiLockScreen"), W16("Any"), true},
        {W16("CONFETTIPLUS TITLEBARLIST"), W16(""), true},
        {W16("Dialog"), W16("password"), false},
        {W16("Dialog"), W16("Password "), false},
        {W16("MvTestApp"), W16("Password"), false},
        {W16("confettilockscreen"), W16(""), false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.system, IsSystemWindowIdentity(row.className, row.title))
            << Narrow(row.className) << " / " << Narrow(row.title);
}

TEST(ClientApplications, DesktopFirstThenImpliedPrograms)
{
    const struct { const char *name; int phone, disableSync; bool cprog, rnaapp; std::vector<std::string> names; } rows[] = {
        {"both", 1, 0, true, true, {"", "One", "Two", "Phone", "RNAAPP"}},
        {"ActiveSync off", 1, 1, true, true, {"", "One", "Two", "Phone"}},
        {"phone off", 0, 0, true, true, {"", "One", "Two", "RNAAPP"}},
        {"programs missing", 1, 0, false, false, {"", "One", "Two"}},
    };
    for (const auto &row : rows) {
        DeviceSettings s;
        s.Phone.Enable = row.phone;
        s.Misc.DisableActiveSync = row.disableSync;
        s.Main.AddApplication(W16("One"), W16("\\one.exe"), W16(""), W16(""), 1, 0, 0, 0, 0, {}, 0);
        s.Main.AddApplication(W16("Two"), W16("\\two.exe"), W16(""), W16(""), 0, 0, 0, 0, 0, {}, 0);
        AddImpliedApplications(s, W16("\\Program Files\\Marivant\\Vistrel.exe"), row.cprog, row.rnaapp);
        std::vector<std::string> names;
        for (const AppEntry &e : s.Main.Applications)
            names.push_back(Narrow(e.Name));
        EXPECT_EQ(row.names, names) << row.name;
        const AppEntry &desktop = s.Main.Applications[0];
        EXPECT_EQ("\\Program Files\\Marivant\\Vistrel.exe", Narrow(desktop.Path)) << row.name;
        EXPECT_TRUE(desktop.AutoStart && desktop.HideIcon && desktop.BringToFrontOnTap) << row.name;
    }
}

TEST(ClientCopyData, OnlyATerminatedTextWithinThePayload)
{
    wchar16 code[33];
    const wchar16 good[] = {'1', '2', '3', 0};
    EXPECT_TRUE(AdminCodeFromPayload(good, sizeof good, code, 33));
    EXPECT_EQ("123", Narrow(code));

    const struct { const char *name; uint32_t size; } refused[] = {
        {"terminator outside", 3 * sizeof(wchar16)},
        {"odd size cuts the terminator", 3 * sizeof(wchar16) + 1},
        {"empty payload", 0},
    };
    for (const auto &row : refused) {
        code[0] = 'x';
        EXPECT_FALSE(AdminCodeFromPayload(good, row.size, code, 33)) << row.name;
        EXPECT_EQ(0, code[0]) << row.name;
    }
    EXPECT_FALSE(AdminCodeFromPayload(nullptr, 8, code, 33));

    // Longer than the room for it: refused, nothing written past the room.
    std::vector<wchar16> longCode(40, '7');
    longCode.push_back(0);
    wchar16 room[34];
    room[33] = 'g';
    EXPECT_FALSE(AdminCodeFromPayload(longCode.data(), 41 * sizeof(wchar16), room, 33));
    EXPECT_EQ('g', room[33]);
    EXPECT_EQ(0, room[0]);
}

TEST(ClientLogLines, UnauthorizedWindowLineKeepsEveryPart)
{
    std::vector<wchar16> path(259, 'p'), title(63, 't'), cls(63, 'c');
    path.push_back(0);
    title.push_back(0);
    cls.push_back(0);
    std::string line = UnauthorizedWindowLine(path.data(), title.data(), cls.data());
    EXPECT_EQ("[Unauthorized Window] Process: " + std::string(259, 'p') + ", Title: " +
                  std::string(63, 't') + ", ClassName: " + std::string(63, 'c') + "\n",
              line);
}

}  // namespace
