// The project file and the device settings file as the studio writes and
// reads them, checked against the device's own reader and writer.
#include "ProjectFields.h"
#include "ProjectFile.h"
#include "ProjectPathText.h"
#include "TestSupport.h"

#include <AdminCode.h>
#include <SettingsFile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace {

#define SET_TEXT(field, text) CopyAnsi(field, sizeof field, text)

// The device's view of a project, field for field: texts in UTF-16, the
// log name that only the device holds. State, FilePath and Version are
// set by the caller.
DeviceSettings DeviceViewOf(const CProjectSettings& p)
{
    DeviceSettings d;
    for (const CAppObject& a : p.Main.Applications) {
        AppEntry e;
        AnsiToText16(e.Name, a.Name);
        AnsiToText16(e.Path, a.Path);
        AnsiToText16(e.Parameters, a.Parameters);
        AnsiToText16(e.IconPath, a.IconPath);
        e.AutoStart = a.AutoStart;
        e.HideIcon = a.HideIcon;
        e.Fullscreen = a.Fullscreen;
        e.LaunchAtResume = a.LaunchAtResume;
        e.BringToFrontOnTap = a.BringToFrontOnTap;
        e.Titles = a.Titles;
        e.TitlesAction = a.TitlesAction;
        d.Main.Applications.push_back(e);
    }
    AnsiToText16(d.Main.TitleText, p.Main.TitleText);
    d.Main.TaskManager = p.Main.TaskManager;
    d.Main.BatteryIndicator = p.Main.BatteryIndicator;
    AnsiToText16(d.Main.BackgroundImagePath, p.Main.BackgroundImagePath);
    d.Main.FitToScreen = p.Main.FitToScreen;
    d.Main.BarColor = p.Main.BarColor;
    d.Main.TitleColor = p.Main.TitleColor;
    d.Main.BarBorderColor = p.Main.BarBorderColor;
    d.Main.BgColor = p.Main.BgColor;
    d.Main.LabelColor = p.Main.LabelColor;
    d.Main.ShowDate = p.Main.ShowDate;
    d.Main.ShowTime = p.Main.ShowTime;
    d.Main.ShowWiFi = p.Main.ShowWiFi;
    d.Keypad.DisableKeypad = p.Keypad.DisableKeypad;
    d.Keypad.EnabledKeys = p.Keypad.EnabledKeys;
    d.Keypad.Shortcuts = p.Keypad.Shortcuts;
    d.Phone = {p.Phone.Enable, p.Phone.EnableCallButton, p.Phone.EnableHangupButton,
               p.Phone.ShowSignalStrengthIndicator};
    AnsiToText16(d.Admin.AdminCode, p.Admin.AdminCode);
    d.Admin.BeepOnTap = p.Admin.BeepOnTap;
    d.Admin.ShowButtonPressedStateOnTap = p.Admin.ShowButtonPressedStateOnTap;
    d.Admin.ShowUnlockIconOnMainScreen = p.Admin.ShowUnlockIconOnMainScreen;
    const CMiscSettings& m = p.Misc;
    d.Misc = {m.DisableActiveSync, m.DisableAutorun,          m.DisableInstallation,
              m.ShowTaskbar,       m.EnableTaskbar,           m.AskUserToLaunchMarivant,
              m.StartupDelayAfterReset};
    d.ToolBox = {p.ToolBox.VolumeControl, p.ToolBox.AlignScreen, p.ToolBox.ShowIconOnMainScreen,
                 p.ToolBox.NetworkInformation};
    d.Log.EnableLogging = p.Log.EnableLogging;
    return d;
}

// Every field of the project but where it came from (path and form) and
// whether it is open.
std::string Describe(const CProjectSettings& p)
{
    std::ostringstream out;
    ForEachField(p, [&](const std::string& name, const auto& value) {
        if (name != "ProjectOpen" && name != "ProjectPath" && name != "FileForm.Utf8")
            DescribeField(out, name, value);
    });
    return out.str();
}

// Every field away from its default; texts with markup characters and an
// ANSI letter, texts that fill their fields, and a window title and a
// shortcut longer than the device's 255-byte write buffer.
CProjectSettings RichProject()
{
    CProjectSettings p;
    CAppObject first;
    SET_TEXT(first.Name, "Caf\xE9 & <Co> \"q\" 'a'");
    SET_TEXT(first.Path, ("\\Program Files\\" + std::string(244, 'p')).c_str());
    SET_TEXT(first.Parameters, "-x \"1\" 'y'");
    SET_TEXT(first.IconPath, "C:\\icons\\mail.ico");
    first.AutoStart = first.HideIcon = first.Fullscreen = 1;
    first.LaunchAtResume = first.BringToFrontOnTap = 1;
    first.Titles = {"Inbox <1>", std::string(300, 't')};
    first.TitlesAction = 1;
    CAppObject second;
    SET_TEXT(second.Name, std::string(63, 'n').c_str());
    SET_TEXT(second.Path, "\\b.exe");
    SET_TEXT(second.IconPath, "#outres.dll,-10002");
    second.Titles = {"Notes"};
    second.TitlesAction = 2;
    p.Main.Applications = {first, second};
    SET_TEXT(p.Main.TitleText, std::string(99, 'T').c_str());
    p.Main.TaskManager = p.Main.BatteryIndicator = 0;
    SET_TEXT(p.Main.BackgroundImagePath, "C:\\images\\back.png");
    p.Main.FitToScreen = 1;
    p.Main.BarColor = 0x010203;
    p.Main.TitleColor = 0x040506;
    p.Main.BarBorderColor = 0x070809;
    p.Main.BgColor = 0x0A0B0C;
    p.Main.LabelColor = 0x0D0E0F;
    p.Main.ShowDate = 1;
    p.Main.ShowTime = p.Main.ShowWiFi = 0;
    p.Keypad.DisableKeypad = 0;
    p.Keypad.EnabledKeys = {37, 13, -1};
    p.Keypad.Shortcuts = {"27,\\Windows\\clock.exe", "28," + std::string(300, 's')};
    p.Phone = {1, 1, 1, 1};
    SET_TEXT(p.Admin.AdminCode, "4711");
    p.Admin.BeepOnTap = p.Admin.ShowButtonPressedStateOnTap = 0;
    p.Admin.ShowUnlockIconOnMainScreen = 0;
    p.Misc = {1, 0, 0, 1, 1, 0, 30};
    p.ToolBox = {1, 1, 1, 1};
    p.Log.EnableLogging = 1;
    return p;
}

// The round trips and the device view rest on it: a field left at its
// default would come back the same whether or not it was carried.
TEST(ProjectFile, RichProjectSetsEveryFieldAndTheDeviceViewCarriesIt)
{
    CProjectSettings defaults;
    defaults.Main.Applications.resize(1);
    EXPECT_EQ((std::vector<std::string>{"ProjectOpen", "ProjectPath", "Log.LogFileName", "Version",
                                        "FileForm.Utf8"}),
              FieldsAlike(RichProject(), defaults));
    DeviceSettings device;
    device.Main.Applications.resize(1);
    EXPECT_EQ((std::vector<std::string>{"State", "FilePath", "Log.LogFileName", "Version",
                                        "FileForm.Utf8"}),
              FieldsAlike(DeviceViewOf(RichProject()), device));
}

TEST(ProjectFile, RoundTripKeepsEveryFieldInOrder)
{
    TempDir dir;
    const std::string path = dir.File("Plan.mpj");
    CProjectSettings written = RichProject();
    ASSERT_EQ(0, written.SaveToFile(path.c_str()));
    EXPECT_EQ(2, written.ProjectOpen);
    EXPECT_NE(std::string::npos, ReadFileBytes(path).find("AdminCode=\"4711\""));

    CProjectSettings read;
    EXPECT_EQ(0, read.LoadFromFile(path.c_str()));
    EXPECT_EQ(1, read.ProjectOpen);
    EXPECT_EQ(1, read.Version);
    EXPECT_EQ(path, read.ProjectPath);
    EXPECT_TRUE(read == written);
    written.Version = 1;
    EXPECT_EQ(Describe(written), Describe(read));
}

// What the studio writes for the device carries the hash of the admin code
// and is read by the device's own reader with every other value as the
// project holds it; the project keeps the plain code.
TEST(ProjectFile, DeviceReaderReadsTheDeviceFileOfAProject)
{
    TempDir dir;
    const std::string path = dir.File("wddevice.cfg");
    for (const char* code : {"4711", ""}) {
        CProjectSettings project = RichProject();
        SET_TEXT(project.Admin.AdminCode, code);
        ASSERT_EQ(0, SaveDeviceSettingsFile(project, path.c_str()));
        EXPECT_STREQ(code, project.Admin.AdminCode);
        EXPECT_EQ(2, project.ProjectOpen);

        DeviceSettings device;
        ASSERT_EQ(0, LoadSettingsXml(device, path.c_str()));
        DeviceSettings expected = DeviceViewOf(project);
        const std::string hash = std::to_string(HashString(code));
        AnsiToText16(expected.Admin.AdminCode, hash.c_str());
        expected.State = device.State;
        CopyText16(expected.FilePath, device.FilePath);
        expected.Version = 1;
        EXPECT_EQ(DescribeRecord(expected), DescribeRecord(device)) << "code '" << code << "'";
    }
}

TEST(ProjectFile, StudioReadsWhatTheDeviceWrites)
{
    TempDir dir;
    const std::string path = dir.File("device.cfg");
    DeviceSettings device = RichRecord();
    ASSERT_EQ(0, SaveSettingsXml(device, path.c_str()));

    CProjectSettings project;
    ASSERT_EQ(0, project.LoadFromFile(path.c_str()));
    DeviceSettings seen = DeviceViewOf(project);
    seen.State = device.State;
    CopyText16(seen.FilePath, device.FilePath);
    seen.Version = project.Version;
    EXPECT_EQ(DescribeRecord(device), DescribeRecord(seen));
}

// Elements, attributes, their order and the empty containers are the
// device writer's, byte for byte, for texts that the device writes whole.
TEST(ProjectFile, WriterMatchesTheDeviceWriter)
{
    TempDir dir;
    CProjectSettings rich = RichProject();
    rich.Main.Applications[0].Titles.pop_back();
    rich.Keypad.Shortcuts.pop_back();
    SET_TEXT(rich.Main.Applications[0].Path, "\\Program Files\\mail.exe");
    for (CProjectSettings project : {CProjectSettings(), rich}) {
        const std::string studio = dir.File("studio.cfg"), device = dir.File("device.cfg");
        ASSERT_EQ(0, project.SaveToFile(studio.c_str()));
        DeviceSettings record = DeviceViewOf(project);
        ASSERT_EQ(0, SaveSettingsXml(record, device.c_str()));
        EXPECT_EQ(ReadFileBytes(device), ReadFileBytes(studio));
    }
    EXPECT_NE(std::string::npos, ReadFileBytes(dir.File("studio.cfg")).find("<Meta version=\"1\" />"));
}

// Whatever a project file holds, reading it ends: a file that exists but is
// empty, not XML, cut short or another kind of document gives -1 and what
// could be read, and so does a missing file whose folder is missing too; a
// missing file in a folder that exists gives the defaults and 0.
TEST(ProjectFile, ReadsAnyFileAndSaysWhetherItWasWhole)
{
    TempDir dir;
    MakeFolder(dir.File("folder.mpj"));
    WriteFileBytes(dir.File("app.config"),
                   "<?xml version=\"1.0\"?><configuration><appSettings><add key=\"a\" "
                   "value=\"1\"/></appSettings></configuration>");
    WriteFileBytes(dir.File("foreign first.xml"), "<html/><PhoneSupport Enable=\"1\"/>");
    WriteFileBytes(dir.File("plain file"), "x");
    const struct {
        const char* what;
        std::string path;
        int32_t result;
        std::function<void(CProjectSettings&)> expect;
    } rows[] = {
        {"missing file", dir.File("none.mpj"), 0, [](CProjectSettings&) {}},
        {"a folder", dir.File("folder.mpj"), -1, [](CProjectSettings&) {}},
        {"empty", FixturePath("empty.cfg"), -1, [](CProjectSettings&) {}},
        {"blank", FixturePath("blank.cfg"), -1, [](CProjectSettings&) {}},
        {"missing folder", dir.File("gone/none.mpj"), -1, [](CProjectSettings&) {}},
        {"folder that is a file", dir.File("plain file/none.mpj"), -1, [](CProjectSettings&) {}},
        {"no known sections", FixturePath("no_known_elements.cfg"), -1, [](CProjectSettings&) {}},
        {"another program's XML", dir.File("app.config"), -1, [](CProjectSettings&) {}},
        {"a section after a foreign first element", dir.File("foreign first.xml"), -1,
         [](CProjectSettings& p) { p.Phone.Enable = 1; }},
        {"cut short", FixturePath("malformed_unclosed.cfg"), -1,
         [](CProjectSettings& p) {
             p.Version = 1;
             SET_TEXT(p.Main.TitleText, "unclosed");
             p.Main.TitleColor = 0;
         }},
        {"older keys", FixturePath("main_older.cfg"), 0,
         [](CProjectSettings& p) {
             CAppObject mail;
             SET_TEXT(mail.Name, "Mail");
             SET_TEXT(mail.Path, "\\Windows\\tmail.exe");
             SET_TEXT(mail.Parameters, "-service");
             SET_TEXT(mail.IconPath, "\\icons\\mail.ico");
             mail.AutoStart = 1;
             mail.HideIcon = 2;
             mail.Fullscreen = 3;
             mail.LaunchAtResume = 4;
             mail.BringToFrontOnTap = 5;
             mail.Titles = {"Inbox"};
             mail.TitlesAction = 1;
             p.Main.Applications = {mail};
         }},
        {"current version, older keys", FixturePath("current_version_older_keys.cfg"), 0,
         [](CProjectSettings& p) {
             CAppObject mail;
             SET_TEXT(mail.Name, "Mail");
             SET_TEXT(mail.Path, "\\Windows\\tmail.exe");
             p.Main.Applications = {mail};
             p.Version = 1;
         }},
    };
    for (const auto& row : rows) {
        CProjectSettings read;
        read.Main.ShowDate = 1;
        EXPECT_EQ(row.result, read.LoadFromFile(row.path.c_str())) << row.what;
        CProjectSettings expected;
        row.expect(expected);
        expected.ProjectOpen = 1;
        SET_TEXT(expected.ProjectPath, row.path.c_str());
        EXPECT_EQ(Describe(expected), Describe(read)) << row.what;
        EXPECT_EQ(1, read.ProjectOpen) << row.what;
        EXPECT_EQ(row.path, read.ProjectPath) << row.what;
    }
}

// A file that begins with a byte-order mark holds UTF-8 texts: each reads as
// the same file without the mark, written in the ANSI code page, reads.
TEST(ProjectFile, ByteOrderMarkTextsReadAsTheirAnsiForm)
{
    const auto project = [](const std::string& text) {
        return "<Meta version=\"1\" /><Main><Applications><Application Name=\"" + text +
               "\" Path=\"\\" + text + ".exe\"><TitlesHandling Action=\"1\"><Title Text=\"" +
               text + "\" /></TitlesHandling></Application></Applications><Title Text=\"" +
               text + "\" /></Main><KeypadInfo><Shortcuts><shortcutitem value=\"27," + text +
               "\" /></Shortcuts></KeypadInfo>";
    };
    const std::string marked = "\xEF\xBB\xBF" + project("Caf\xC3\xA9");
    const std::string ansi = project("Caf\xE9");
    CProjectSettings fromMarked, fromAnsi;
    ASSERT_EQ(0, ParseProjectXml(fromMarked, marked.data(), marked.size()));
    ASSERT_EQ(0, ParseProjectXml(fromAnsi, ansi.data(), ansi.size()));
    ASSERT_EQ(1u, fromAnsi.Main.Applications.size());
    EXPECT_STREQ("Caf\xE9", fromAnsi.Main.Applications[0].Name);
    EXPECT_EQ(Describe(fromAnsi), Describe(fromMarked));
}

// A project is saved in the form it was read in: a marked one stays UTF-8
// with its mark and keeps the characters the ANSI code page lacks in every
// text the administrator did not change (the icon path also when the file
// used the older key names); an ANSI one stays ANSI. Each kept text belongs
// to its entry: the applications, titles and shortcuts (all of which read
// as "??" in the record) keep theirs when entries are removed or moved. The
// last Path is the background image's, empty.
TEST(ProjectFile, SaveKeepsTheFormTheProjectWasReadIn)
{
    const std::string settei = "\xE8\xA8\xAD\xE5\xAE\x9A", denwa = "\xE9\x9B\xBB\xE8\xA9\xB1",
                      chizu = "\xE5\x9C\xB0\xE5\x9B\xB3";
    const auto application = [](const std::string& iconKey, const std::string& text) {
        return "<Application Name=\"" + text + "\" Path=\"\\Program Files\\" + text + "\\" +
               text + ".exe\" " + iconKey + "=\"\\" + text + ".ico\"><TitlesHandling "
               "Action=\"1\"><Title Text=\"" + text + "\" /><Title Text=\"" + text +
               " 2\" /></TitlesHandling></Application>";
    };
    const auto project = [&](const std::string& meta, const std::string& iconKey,
                             const std::vector<std::string>& texts) {
        std::string file = meta + "<Main><Applications>";
        for (const std::string& text : texts)
            file += application(iconKey, text);
        file += "</Applications><Title Text=\"" + texts[0] + " Kiosk\" /></Main>"
                "<AdminInfo AdminCode=\"12\" /><KeypadInfo><Shortcuts>";
        for (size_t i = 0; i < texts.size(); ++i)
            file += "<shortcutitem value=\"" + std::to_string(65 + i) + "," + texts[i] + "\" />";
        return file + "</Shortcuts></KeypadInfo>";
    };
    const std::string current = "<Meta version=\"1\" />";
    const std::string marked =
        "\xEF\xBB\xBF" + project(current, "IconPath", {settei, denwa, chizu});
    struct Row {
        const char* what;
        std::string file;
        std::function<void(CProjectSettings&)> change;
        bool marked;
        std::map<std::string, std::vector<std::string>> written; // attribute: values in order
    };
    const auto moveLastToFront = [](auto& list) {
        std::rotate(list.begin(), list.end() - 1, list.end());
    };
    const Row rows[] = {
        {"UTF-8", marked, nullptr, true,
         {{"Name", {settei, denwa, chizu}},
          {"IconPath", {"\\" + settei + ".ico", "\\" + denwa + ".ico", "\\" + chizu + ".ico"}},
          {"Text", {settei, settei + " 2", denwa, denwa + " 2", chizu, chizu + " 2",
                    settei + " Kiosk"}},
          {"value", {"65," + settei, "66," + denwa, "67," + chizu}}}},
        {"UTF-8 with the older keys",
         "\xEF\xBB\xBF" + project("", "CustomIconPath", {settei, denwa}), nullptr, true,
         {{"IconPath", {"\\" + settei + ".ico", "\\" + denwa + ".ico"}}}},
        {"UTF-8, the first application, title and shortcut removed", marked,
         [](CProjectSettings& p) {
             p.Main.Applications.erase(p.Main.Applications.begin());
             p.Main.Applications[0].Titles.erase(p.Main.Applications[0].Titles.begin());
             p.Keypad.Shortcuts.erase(p.Keypad.Shortcuts.begin());
         },
         true,
         {{"Name", {denwa, chizu}},
          {"Path", {"\\Program Files\\" + denwa + "\\" + denwa + ".exe",
                    "\\Program Files\\" + chizu + "\\" + chizu + ".exe", ""}},
          {"Text", {denwa + " 2", chizu, chizu + " 2", settei + " Kiosk"}},
          {"value", {"66," + denwa, "67," + chizu}}}},
        {"UTF-8, the last application and shortcut moved to the front", marked,
         [&](CProjectSettings& p) {
             moveLastToFront(p.Main.Applications);
             moveLastToFront(p.Keypad.Shortcuts);
         },
         true,
         {{"Name", {chizu, settei, denwa}}, {"value", {"67," + chizu, "65," + settei, "66," + denwa}}}},
        {"UTF-8, the second name and a title changed", marked,
         [](CProjectSettings& p) {
             SET_TEXT(p.Main.Applications[1].Name, "Caf\xE9");
             p.Main.Applications[2].Titles[0] = "Cr\xE8me";
         },
         true,
         {{"Name", {settei, "Caf\xC3\xA9", chizu}},
          {"Path", {"\\Program Files\\" + settei + "\\" + settei + ".exe",
                    "\\Program Files\\" + denwa + "\\" + denwa + ".exe",
                    "\\Program Files\\" + chizu + "\\" + chizu + ".exe", ""}},
          {"Text", {settei, settei + " 2", denwa, denwa + " 2", "Cr\xC3\xA8me", chizu + " 2",
                    settei + " Kiosk"}}}},
        {"ANSI", project(current, "IconPath", {"Caf\xE9", "Th\xE9"}), nullptr, false,
         {{"Name", {"Caf\xE9", "Th\xE9"}}, {"value", {"65,Caf\xE9", "66,Th\xE9"}}}},
    };
    for (const Row& row : rows) {
        TempDir dir;
        const std::string path = dir.File("Plan.mpj");
        WriteFileBytes(path, row.file);
        CProjectSettings p;
        ASSERT_EQ(0, p.LoadFromFile(path.c_str())) << row.what;
        if (row.change)
            row.change(p);
        ASSERT_EQ(0, p.SaveToFile(path.c_str())) << row.what;
        const std::string bytes = ReadFileBytes(path);
        EXPECT_EQ(row.marked, bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) << row.what;
        for (const auto& [attribute, values] : row.written)
            EXPECT_EQ(values, AttributeTexts(bytes, attribute)) << row.what << ": " << attribute;
        CProjectSettings read;
        read.LoadFromFile(path.c_str());
        EXPECT_TRUE(read == p) << row.what << ": reads back as saved";
    }
}

// Texts longer than their fields are cut at the field's end; a file nested
// beyond what the parser's recursion takes is refused, not parsed.
TEST(ProjectFile, LongTextsAndDeepNestingStayInBounds)
{
    CProjectSettings read;
    EXPECT_EQ(0, read.LoadFromFile(FixturePath("long_texts.cfg").c_str()));
    ASSERT_FALSE(read.Main.Applications.empty());
    EXPECT_EQ(63u, strlen(read.Main.Applications[0].Name));
    EXPECT_EQ(259u, strlen(read.Main.Applications[0].Path));

    std::string deep = "<Meta version=\"1\" />";
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    EXPECT_EQ(-1, ParseProjectXml(read, deep.data(), deep.size()));
    EXPECT_EQ(0, read.Version);
}

TEST(ProjectFile, SaveWithoutAPathOrFolderFailsAndKeepsTheOpenState)
{
    TempDir dir;
    CProjectSettings project;
    project.ProjectOpen = 1;
    EXPECT_EQ(-1, project.SaveToFile(""));
    EXPECT_EQ(-1, project.SaveToFile(nullptr));
    EXPECT_EQ(-1, project.Save());
    EXPECT_EQ(-1, project.SaveToFile(dir.File("missing/Plan.mpj").c_str()));
    EXPECT_EQ(1, project.ProjectOpen);
}

// The save's temporary file beside the project fits the system's path
// limit for a project path of the longest length the studio takes.
TEST(ProjectFile, AProjectAtTheLongestPathIsSaved)
{
    TempDir dir;
    const std::string folder = dir.File("");
    ASSERT_LT(folder.size(), kMaxProjectPath);
    const std::string path = folder + std::string(kMaxProjectPath - folder.size(), 'p');
    CProjectSettings project;
    EXPECT_EQ(0, project.SaveToFile(path.c_str()));
    EXPECT_TRUE(FileExists(path));
    remove(path.c_str());
}

} // namespace
