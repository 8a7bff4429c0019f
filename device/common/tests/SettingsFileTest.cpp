#include "AtomicFile.h"
#include "ElementTreeDepth.h"
#include "SettingsDocument.h"
#include "SettingsFile.h"
#include "TestSupport.h"
#include "XmlDepth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <functional>
#include <map>
#include <random>
#include <thread>
#include <vector>

namespace {

// What a fixture file reads as: -1 and the defaults, or 0 and the defaults
// with the row's changes, State 1 and FilePath set.
struct FixtureCase {
    const char* file;
    int32_t result;
    std::function<void(DeviceSettings&)> expect;
};

void SetApp(AppEntry& a, const wchar16* name, const wchar16* path, const wchar16* parameters,
            const wchar16* iconPath, std::initializer_list<int32_t> flags)
{
    CopyText16(a.Name, name);
    CopyText16(a.Path, path);
    CopyText16(a.Parameters, parameters);
    CopyText16(a.IconPath, iconPath);
    int32_t* fields[] = {&a.AutoStart, &a.HideIcon, &a.Fullscreen, &a.LaunchAtResume,
                         &a.BringToFrontOnTap};
    size_t i = 0;
    for (int32_t flag : flags)
        *fields[i++] = flag;
}

AppEntry& NewApp(DeviceSettings& s)
{
    s.Main.Applications.emplace_back();
    return s.Main.Applications.back();
}

const FixtureCase kFixtures[] = {
    {"missing.cfg", -1, nullptr},
    {"empty.cfg", -1, nullptr},
    {"blank.cfg", -1, nullptr},
    {"malformed_unclosed.cfg", -1, nullptr},
    {"malformed_end_tag.cfg", -1, nullptr},
    {"malformed_quote.cfg", -1, nullptr},
    {"no_known_elements.cfg", 0, [](DeviceSettings&) {}},
    {"main_current.cfg", 0,
     [](DeviceSettings& s) {
         s.Version = 1;
         AppEntry& mail = NewApp(s);
         SetApp(mail, W16("Mail"), W16("\\Windows\\tmail.exe"), W16("-service"),
                W16("\\icons\\mail.ico"), {1, 2, 3, 4, 5});
         mail.TitlesAction = 1;
         mail.Titles = {"Inbox", "Outbox"};
         AppEntry& notes = NewApp(s);
         SetApp(notes, W16("Notes"), W16("\\Windows\\notes.exe"), W16(""), W16(""), {});
         notes.TitlesAction = 2;
         CopyText16(s.Main.TitleText, W16("Kiosk"));
         s.Main.TitleColor = 255;
         s.Main.BarColor = 65280;
         s.Main.BarBorderColor = 16711680;
         CopyText16(s.Main.BackgroundImagePath, W16("\\windows\\kd_bkimagefile"));
         s.Main.FitToScreen = 1;
         s.Main.BgColor = 1118481;
         s.Main.LabelColor = 2236962;
         s.Main.TaskManager = 0;
         s.Main.BatteryIndicator = 0;
         s.Main.ShowDate = 1;
         s.Main.ShowTime = 0;
         s.Main.ShowWiFi = 0;
     }},
    {"main_older.cfg", 0,
     [](DeviceSettings& s) {
         AppEntry& mail = NewApp(s);
         SetApp(mail, W16("Mail"), W16("\\Windows\\tmail.exe"), W16("-service"),
                W16("\\icons\\mail.ico"), {1, 2, 3, 4, 5});
         mail.TitlesAction = 1;
         mail.Titles = {"Inbox"};
     }},
    {"current_version_older_keys.cfg", 0,
     [](DeviceSettings& s) {
         s.Version = 1;
         SetApp(NewApp(s), W16("Mail"), W16("\\Windows\\tmail.exe"), W16(""), W16(""), {});
     }},
    {"sections.cfg", 0,
     [](DeviceSettings& s) {
         s.Version = 3;
         s.Phone = {1, 2, 3, 4};
         s.ToolBox.VolumeControl = 1;
         s.ToolBox.NetworkInformation = 2;
         s.ToolBox.AlignScreen = 3;
         s.ToolBox.ShowIconOnMainScreen = 4;
         CopyText16(s.Admin.AdminCode, W16("822160044"));
         s.Admin.BeepOnTap = 0;
         s.Admin.ShowButtonPressedStateOnTap = 0;
         s.Admin.ShowUnlockIconOnMainScreen = 0;
         s.Misc = {1, 0, 0, 1, 1, 0, 30};
         s.Log.EnableLogging = 1;
         s.Keypad.DisableKeypad = 0;
         s.Keypad.EnabledKeys = {13, 27};
         s.Keypad.Shortcuts = {"113,Help"};
     }},
    {"elements_without_attributes.cfg", 0,
     [](DeviceSettings& s) {
         NewApp(s);
         s.Main.TitleColor = 0;
         s.Main.BarColor = 0; // bordercolor alone keeps its default
         s.Main.BgColor = 0;
         s.Main.TaskManager = s.Main.BatteryIndicator = s.Main.ShowTime = s.Main.ShowWiFi = 0;
         s.Admin.BeepOnTap = s.Admin.ShowButtonPressedStateOnTap = 0;
         s.Admin.ShowUnlockIconOnMainScreen = 0;
         s.Misc = MiscSettings();
         s.Keypad.DisableKeypad = 0;
     }},
    {"bar_color_only.cfg", 0, [](DeviceSettings& s) { s.Main.BarColor = 4660; }},
    {"first_of_each_name.cfg", 0,
     [](DeviceSettings& s) {
         s.Version = 1;
         CopyText16(NewApp(s).Name, W16("first"));
         CopyText16(s.Main.TitleText, W16("first"));
         s.Main.TitleColor = 0;
         s.Main.ShowTime = 5;
         s.Log.EnableLogging = 1;
         s.Keypad.DisableKeypad = 2;
         s.Keypad.EnabledKeys = {1};
     }},
    {"children_of_any_name.cfg", 0,
     [](DeviceSettings& s) {
         s.Version = 1;
         CopyText16(NewApp(s).Name, W16("a"));
         AppEntry& b = NewApp(s);
         CopyText16(b.Name, W16("b"));
         b.TitlesAction = 1;
         b.Titles = {"t1", "t2", ""};
         CopyText16(NewApp(s).Name, W16("c"));
         s.Keypad.DisableKeypad = 0;
         s.Keypad.EnabledKeys = {13, 27, 0};
         s.Keypad.Shortcuts = {"113,Help", "114,Call"};
     }},
    {"integer_texts.cfg", 0,
     [](DeviceSettings& s) {
         s.Misc = {12, 0, 7, -5, INT32_MAX, INT32_MIN, 0};
         s.Main.BarColor = 0xFFFFFFFF;
         s.Main.BarBorderColor = 0;
     }},
    {"ansi_and_entities.cfg", 0,
     [](DeviceSettings& s) {
         const wchar16 title[] = {'c', 'a', 'f', 0xE9, ' ', 0x20AC, ' ', '&', ' ', '<', ' ',
                                  '>', ' ', '"', ' ', '\'', 0};
         CopyText16(s.Main.TitleText, title);
         s.Main.TitleColor = 1;
     }},
    // A byte-order mark: the texts are UTF-8, narrow ones held in ANSI.
    {"utf8_bom.cfg", 0,
     [](DeviceSettings& s) {
         s.Version = 1;
         s.FileForm.Utf8 = true;
         AppEntry& app = NewApp(s);
         const wchar16 name[] = {'C', 'a', 'f', 0xE9, ' ', 0x20AC, 0};
         const wchar16 path[] = {'\\', 'P', 'r', 'o', 'g', 'r', 'a', 'm', 'm', 'e', '\\',
                                 'M', 0xFC, 'l', 'l', 'e', 'r', '.', 'e', 'x', 'e', 0};
         SetApp(app, name, path, W16(""), W16(""), {0, 0, 0, 0, 1});
         app.TitlesAction = 1;
         app.Titles = {"Caf\xE9 \xE9 \x80"};
         const wchar16 title[] = {0xC5, ' ', 0x20AC, ' ', 0x4E2D, ' ', 0xD83D, 0xDE00, 0};
         CopyText16(s.Main.TitleText, title);
         s.Main.TitleColor = 1;
         s.Keypad.DisableKeypad = 0;
         s.Keypad.Shortcuts = {"113,\xDC" "bersicht"};
     }},
    {"long_texts.cfg", 0,
     [](DeviceSettings& s) {
         s.Version = 1;
         const Text16String path = Repeat16('P', 259);
         SetApp(NewApp(s), Repeat16('M', 63).c_str(), path.c_str(), path.c_str(), path.c_str(),
                {});
         CopyText16(NewApp(s).Name, Repeat16('N', 63).c_str());
         CopyText16(s.Main.TitleText, Repeat16('T', 99).c_str());
         s.Main.TitleColor = 0;
         CopyText16(s.Main.BackgroundImagePath, path.c_str());
         s.Main.FitToScreen = 0;
         s.Main.BgColor = 0;
         s.Main.LabelColor = 0;
         CopyText16(s.Admin.AdminCode, Repeat16('7', 63).c_str());
         s.Admin.BeepOnTap = s.Admin.ShowButtonPressedStateOnTap = 0;
         s.Admin.ShowUnlockIconOnMainScreen = 0;
     }},
};

DeviceSettings ExpectedRecord(const FixtureCase& row, const std::string& path)
{
    DeviceSettings expected;
    if (row.result == 0) {
        row.expect(expected);
        expected.State = 1;
        AnsiToText16(expected.FilePath, path.c_str());
    }
    return expected;
}

} // namespace

TEST(SettingsFile, FixturesReadAsExpected)
{
    for (const FixtureCase& row : kFixtures) {
        SCOPED_TRACE(row.file);
        const std::string path = FixturePath(row.file);
        DeviceSettings read;
        read.Main.AddApplication(W16("stale"), W16(""), W16(""), W16(""), 1, 1, 1, 1, 1, {}, 1);
        read.State = 2;
        EXPECT_EQ(row.result, LoadSettingsXml(read, path.c_str()));
        EXPECT_EQ(DescribeRecord(ExpectedRecord(row, path)), DescribeRecord(read));
    }
}

TEST(SettingsFile, BufferReaderMatchesTheFileReader)
{
    const std::string bytes = ReadFileBytes(FixturePath("main_current.cfg"));
    DeviceSettings fromFile, fromBuffer;
    ASSERT_EQ(0, LoadSettingsXml(fromFile, FixturePath("main_current.cfg").c_str()));
    ASSERT_EQ(0, ParseSettingsXml(fromBuffer, bytes.data(), bytes.size()));
    EXPECT_EQ("", Describe16(fromBuffer.FilePath));
    CopyText16(fromBuffer.FilePath, fromFile.FilePath);
    EXPECT_EQ(DescribeRecord(fromFile), DescribeRecord(fromBuffer));

    // The text ends at the first NUL, as TinyXML's own loader has it.
    const std::string cut = std::string("<LogInfo EnableLogging=\"1\" />") + '\0' + "<broken";
    DeviceSettings s;
    EXPECT_EQ(0, ParseSettingsXml(s, cut.data(), cut.size()));
    EXPECT_EQ(1, s.Log.EnableLogging);
}

// The parser recurses per nesting level: a file nested far deeper than any
// settings file is refused before it can exhaust the stack, while markup
// characters inside quoted values, comments and empty elements do not count.
TEST(SettingsFile, NestingDepthIsBounded)
{
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    for (int i = 0; i < 100000; ++i)
        deep += "</a>";
    DeviceSettings s;
    EXPECT_EQ(-1, ParseSettingsXml(s, deep.data(), deep.size()));
    EXPECT_EQ(0, s.State);

    std::string shallow = "<?xml version=\"1.0\" ?><!-- <x><x><x> -->";
    for (int i = 0; i < 60; ++i)
        shallow += "<a k='<b>' v=\"/>\"/><a>";
    shallow += "<Title Text=\"&lt;T&gt;\" />";
    for (int i = 0; i < 60; ++i)
        shallow += "</a>";
    EXPECT_EQ(0, ParseSettingsXml(s, shallow.data(), shallow.size()));
}

namespace {

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Elements nested depth deep between before and after.
std::string Nested(const std::string& before, int depth, const std::string& after)
{
    return before + Repeat("<a>", depth) + Repeat("</a>", depth) + after;
}

// Markup in which "</a>" (or "</a") closes nothing for the parser, each
// inside an element r or before it.
struct Decoy {
    const char* name;
    std::string before, after;
};

std::vector<Decoy> Decoys(int ends)
{
    const std::string end = Repeat("</a>", ends), open = Repeat("</a", ends);
    return {
        {"CDATA section", "<r><![CDATA[" + end + "]]>", "</r>"},
        {"comment", "<r><!--" + end + "-->", "</r>"},
        {"declaration's quoted value", "<?xml version=\"" + end + "\" ?><r>", "</r>"},
        {"declaration inside an element", "<r><?xml encoding='" + end + "'?>", "</r>"},
        {"attribute values", "<r v=\"" + end + "\" w='" + end + "'>", "</r>"},
        {"unknown section", "<r><!DOCTYPE r" + open + ">", "</r>"},
        {"processing instruction", "<r><?pi" + open + "?>", "</r>"},
        // Read as UTF-8, a three-byte lead takes "</" into its character.
        {"UTF-8 text", "\xEF\xBB\xBF<r>" + Repeat("\xE3</a>", ends), "</r>"},
    };
}

} // namespace

// "</a>" inside other markup is no end tag: the nesting after it is counted
// as the parser nests, one level for r and a hundred more.
TEST(SettingsFile, NestingIsCountedAsTheParserNests)
{
    for (const Decoy& decoy : Decoys(100)) {
        SCOPED_TRACE(decoy.name);
        DeviceSettings s;
        const std::string deep = Nested(decoy.before, 100, decoy.after);
        EXPECT_EQ(-1, ParseSettingsXml(s, deep.data(), deep.size()));
        const std::string shallow = Nested(decoy.before, 60, decoy.after);
        EXPECT_EQ(0, ParseSettingsXml(s, shallow.data(), shallow.size()));
    }
}

// The crafted file of the report: 200,000 end tags in a CDATA section, then
// a nesting as deep, which would overflow the parser's stack.
TEST(SettingsFile, CraftedDeepFileIsRefusedNotParsed)
{
    const std::string crafted =
        Nested("<r><![CDATA[" + Repeat("</a>", 200000) + "]]>", 200000, "</r>");
    DeviceSettings s;
    EXPECT_EQ(-1, ParseSettingsXml(s, crafted.data(), crafted.size()));
    EXPECT_EQ(0, s.State);
}

// The guard against TinyXML itself, on texts that mix every kind of markup
// at random: the depth the guard counts for a text that it lets through is
// the depth of the tree the parser builds from it (up to the error, where
// the parse fails), in both readings.
TEST(SettingsFile, NestingCountAgreesWithTheParsedTree)
{
    const char* const pieces[] = {
        "<a>", "</a>", "<b k='v'>", "</b>", "<a/>", "<b />", "<a ", "</a", "<b", "/>", ">", "<",
        "</", "<a><a><a><a><a><a><a><a>", "</a></a></a></a></a></a></a></a>", "<![CDATA[", "]]>",
        "]", "<!--", "-->", "--", "<!DOCTYPE x", "<!", "<?xml", "<?XmL version='1'", "<?pi", "?>",
        " encoding=\"", " version=", " standalone='", "'", "\"", "=", " k=", " k", "v", "&amp;",
        "&lt;", "&#65;", "&#x41;", "&#x", "&#", "&", ";", " ", "\n", "\t", "\xE3", "\xC3\xA9",
        "\xEF\xBB\xBF", "\xEF\xBF\xBE", "\xF0", "\x80", "_x", ":", "-", ".", "1",
    };
    std::mt19937 random(7);
    int parsed = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string data = random() % 2 ? "\xEF\xBB\xBF" : "";
        for (int n = 1 + random() % 80; n > 0; --n)
            data += pieces[random() % (sizeof pieces / sizeof pieces[0])];
        const SettingsText text = PrepareSettingsText(data.data(), data.size());
        const int counted =
            ParsedElementDepth(text.Text(), text.Encoding, kMaxSettingsElementDepth);
        if (counted > kMaxSettingsElementDepth)
            continue;
        TiXmlDocument doc;
        doc.Parse(text.Text(), nullptr, text.Encoding);
        ++parsed;
        if (counted != ElementTreeDepth(doc)) {
            ADD_FAILURE() << "counted " << counted << ", parsed " << ElementTreeDepth(doc)
                          << " deep: " << testing::PrintToString(data);
            break;
        }
    }
    EXPECT_GT(parsed, 10000) << "texts within the limit";
}

TEST(SettingsFile, RoundTripKeepsTheRecord)
{
    TempDir dir;
    const std::string path = dir.File("wddevice.cfg");
    DeviceSettings written = RichRecord();
    ASSERT_EQ(0, SaveSettingsXml(written, path.c_str()));
    EXPECT_EQ(2, written.State);

    const DeviceSettings read = ReadBack(path);
    EXPECT_EQ(1, read.State);
    EXPECT_EQ(1, read.Version);
    EXPECT_TRUE(read == written);
    DeviceSettings expected = written;
    expected.State = 1;
    expected.Version = 1;
    AnsiToText16(expected.FilePath, path.c_str());
    EXPECT_EQ(DescribeRecord(expected), DescribeRecord(read));

    // The file holds ANSI bytes: é is one byte 0xE9, the euro sign 0x80.
    // (TinyXML quotes a value holding '"' with apostrophes.)
    const std::string bytes = ReadFileBytes(path);
    EXPECT_NE(std::string::npos, bytes.find("Name='R\xE9sum\xE9 \x80 &amp;&lt;&gt;&quot;&apos;'"));
}

TEST(SettingsFile, WriterOrderAndForm)
{
    TempDir dir;
    const std::string path = dir.File("wddevice.cfg");
    DeviceSettings s;
    s.Main.AddApplication(W16("Mail"), W16("\\tmail.exe"), W16("-s"), W16("m.ico"), 1, 0, 1, 0, 1,
                          {"Inbox", "Outbox"}, 1);
    s.Main.AddApplication(W16("Notes"), W16("\\notes.exe"), W16(""), W16(""), 0, 0, 0, 0, 0, {}, 0);
    CopyText16(s.Main.TitleText, W16("Kiosk"));
    CopyText16(s.Admin.AdminCode, W16("97"));
    s.Keypad.EnabledKeys = {13, 27};
    s.Keypad.Shortcuts = {"113,Help"};
    ASSERT_EQ(0, SaveSettingsXml(s, path.c_str()));
    EXPECT_EQ(R"(<?xml version="1.0" ?>
<Meta version="1" />
<Main>
    <Applications>
        <Application Name="Mail" Path="\tmail.exe" Parameters="-s" IconPath="m.ico" AutoStart="1" HideIcon="0" Fullscreen="1" LaunchAtResume="0" BringToFrontOnTap="1">
            <TitlesHandling Action="1">
                <Title Text="Inbox" />
                <Title Text="Outbox" />
            </TitlesHandling>
        </Application>
        <Application Name="Notes" Path="\notes.exe" Parameters="" IconPath="" AutoStart="0" HideIcon="0" Fullscreen="0" LaunchAtResume="0" BringToFrontOnTap="0">
            <TitlesHandling Action="0" />
        </Application>
    </Applications>
    <Title Text="Kiosk" color="16777215" />
    <Bar color="10841658" bordercolor="2434341" />
    <BackgroundImage Path="" FitToScreen="0" bgcolor="16777215" color="0" />
    <TaskManager Show="1" />
    <BatteryIndicator Show="1" />
    <Date Show="0" />
    <Time Show="1" />
    <WiFiSignalStatus Show="1" />
</Main>
<PhoneSupport Enable="0" EnableCallButton="0" EnableHangupButton="0" ShowSignalStrengthIndicator="0" />
<ToolBox VolumeControl="0" NetworkInformation="0" AlignScreen="0" ShowIconOnMainScreen="0" />
<AdminInfo AdminCode="97" BeepOnTap="1" ShowButtonPressedStateOnTap="1" ShowUnlockIconOnMainScreen="1" />
<MiscInfo DisableActiveSync="0" DisableAutorun="1" DisableInstallation="1" ShowTaskbar="0" EnableTaskbar="0" AskUserToLaunchMarivant="1" StartupDelayAfterReset="0" />
<LogInfo EnableLogging="0" />
<KeypadInfo DisableKeypad="1">
    <EnabledKeys>
        <Key VKCode="13" />
        <Key VKCode="27" />
    </EnabledKeys>
    <Shortcuts>
        <shortcutitem value="113,Help" />
    </Shortcuts>
</KeypadInfo>
)",
              ReadFileBytes(path));
}

TEST(SettingsFile, EmptyListsKeepTheirContainers)
{
    TempDir dir;
    const std::string path = dir.File("wddevice.cfg");
    DeviceSettings s;
    ASSERT_EQ(0, SaveSettingsXml(s, path.c_str()));
    const std::string bytes = ReadFileBytes(path);
    EXPECT_NE(std::string::npos, bytes.find("<Applications />"));
    EXPECT_NE(std::string::npos, bytes.find("<EnabledKeys />"));
    EXPECT_NE(std::string::npos, bytes.find("<Shortcuts />"));
    EXPECT_TRUE(ReadBack(path) == s);
}

TEST(SettingsFile, WrittenTextsAreCutAt255Bytes)
{
    TempDir dir;
    const std::string path = dir.File("wddevice.cfg");
    DeviceSettings s;
    const Text16String longPath = Repeat16('p', 259);
    s.Main.AddApplication(W16("a"), longPath.c_str(), W16(""), W16(""), 0, 0, 0, 0, 0,
                          {std::string(300, 't')}, 1);
    s.Keypad.Shortcuts = {"13," + std::string(300, 's')};
    ASSERT_EQ(0, SaveSettingsXml(s, path.c_str()));

    const DeviceSettings read = ReadBack(path);
    ASSERT_EQ(1u, read.Main.Applications.size());
    EXPECT_EQ(Repeat16('p', 255), read.Main.Applications[0].Path);
    EXPECT_EQ(NarrowTextList{std::string(255, 't')}, read.Main.Applications[0].Titles);
    EXPECT_EQ(NarrowTextList{"13," + std::string(252, 's')}, read.Keypad.Shortcuts);
}

// A record is saved in the form its file was read in. UTF-8 with its mark
// keeps every character: the 16-bit fields whole, and the narrow texts (ANSI
// in the record, where the characters below all read as "?") as the file
// held them unless they were changed, each with its own entry when entries
// are removed or moved (the desktop's title, empty, is the last Text). ANSI,
// and a record never read, are written in the ANSI code page.
TEST(SettingsFile, SaveKeepsTheFormTheFileWasReadIn)
{
    const std::string nihon = "\xE6\x97\xA5\xE6\x9C\xAC", settei = "\xE8\xA8\xAD\xE5\xAE\x9A",
                      denwa = "\xE9\x9B\xBB\xE8\xA9\xB1";
    const auto file = [](const std::vector<std::string>& texts) {
        std::string bytes = "<Meta version=\"1\"/><Main><Applications>";
        for (const std::string& app : texts)
            bytes += "<Application Name=\"" + app + " Mail\" Path=\"\\" + app + ".exe\">"
                     "<TitlesHandling Action=\"1\"><Title/><Title Text=\"" + app + "\"/>"
                     "<Title Text=\"" + app + " 2\"/><Title Text=\"Caf\xC3\xA9\"/>"
                     "</TitlesHandling></Application>";
        bytes += "</Applications></Main><KeypadInfo><Shortcuts>";
        for (size_t i = 0; i < texts.size(); ++i)
            bytes += "<shortcutitem value=\"" + std::to_string(65 + i) + "," + texts[i] + "\"/>";
        return bytes + "</Shortcuts></KeypadInfo>";
    };
    const std::string marked = "\xEF\xBB\xBF" + file({nihon, settei, denwa});
    struct Case {
        const char* what;
        std::string read;                       // empty: a record never read
        std::function<void(DeviceSettings&)> change;
        bool marked;
        std::map<std::string, std::vector<std::string>> written; // attribute: values in order
    };
    const Case cases[] = {
        {"UTF-8, unchanged", marked, nullptr, true,
         {{"Name", {nihon + " Mail", settei + " Mail", denwa + " Mail"}},
          {"Text", {nihon, nihon + " 2", "Caf\xC3\xA9", settei, settei + " 2", "Caf\xC3\xA9",
                    denwa, denwa + " 2", "Caf\xC3\xA9", ""}},
          {"value", {"65," + nihon, "66," + settei, "67," + denwa}}}},
        {"UTF-8, a title and a shortcut changed", marked,
         [](DeviceSettings& s) {
             s.Main.Applications[0].Titles[0] = "Cr\xE8me";
             s.Keypad.Shortcuts[1] = "66,\xE9t\xE9";
         },
         true,
         {{"Text", {"Cr\xC3\xA8me", nihon + " 2", "Caf\xC3\xA9", settei, settei + " 2",
                    "Caf\xC3\xA9", denwa, denwa + " 2", "Caf\xC3\xA9", ""}},
          {"value", {"65," + nihon, "66,\xC3\xA9t\xC3\xA9", "67," + denwa}}}},
        {"UTF-8, the first application, a title and a shortcut removed", marked,
         [](DeviceSettings& s) {
             s.Main.Applications.erase(s.Main.Applications.begin());
             s.Main.Applications[0].Titles.erase(s.Main.Applications[0].Titles.begin());
             s.Keypad.Shortcuts.erase(s.Keypad.Shortcuts.begin() + 1);
         },
         true,
         {{"Name", {settei + " Mail", denwa + " Mail"}},
          {"Text", {settei + " 2", "Caf\xC3\xA9", denwa, denwa + " 2", "Caf\xC3\xA9", ""}},
          {"value", {"65," + nihon, "67," + denwa}}}},
        {"UTF-8, titles and shortcuts reversed", marked,
         [](DeviceSettings& s) {
             std::reverse(s.Main.Applications[2].Titles.begin(),
                          s.Main.Applications[2].Titles.end());
             std::reverse(s.Keypad.Shortcuts.begin(), s.Keypad.Shortcuts.end());
         },
         true,
         {{"Text", {nihon, nihon + " 2", "Caf\xC3\xA9", settei, settei + " 2", "Caf\xC3\xA9",
                    "Caf\xC3\xA9", denwa + " 2", denwa, ""}},
          {"value", {"67," + denwa, "66," + settei, "65," + nihon}}}},
        {"ANSI", file({"Caf\xE9", "Th\xE9"}), nullptr, false,
         {{"Name", {"Caf\xE9 Mail", "Th\xE9 Mail"}},
          {"Text", {"Caf\xE9", "Caf\xE9 2", "Caf\xC3\xA9", "Th\xE9", "Th\xE9 2", "Caf\xC3\xA9", ""}},
          {"value", {"65,Caf\xE9", "66,Th\xE9"}}}},
        {"never read", "",
         [](DeviceSettings& s) {
             s.Main.AddApplication(W16("Caf\u00E9"), W16("\\x.exe"), W16(""), W16(""), 0, 0, 0, 0,
                                   0, {"Caf\xE9", "Th\xE9"}, 1);
         },
         false, {{"Name", {"Caf\xE9"}}, {"Text", {"Caf\xE9", "Th\xE9", ""}}}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.File("wddevice.cfg");
        DeviceSettings s;
        if (!c.read.empty()) {
            WriteFileBytes(path, c.read);
            ASSERT_EQ(0, LoadSettingsXml(s, path.c_str())) << c.what;
        }
        if (c.change)
            c.change(s);
        ASSERT_EQ(0, SaveSettingsXml(s, path.c_str())) << c.what;
        const std::string bytes = ReadFileBytes(path);
        EXPECT_EQ(c.marked, bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) << c.what;
        for (const auto& [attribute, values] : c.written)
            EXPECT_EQ(values, AttributeTexts(bytes, attribute)) << c.what << ": " << attribute;
        EXPECT_TRUE(ReadBack(path) == s) << c.what << ": reads back as saved";
    }
}

// A marked file whose bytes are not UTF-8 throughout: TinyXML reads a broken
// sequence back differently from how it printed it, so such a text is saved
// in its converted form, and a second save changes nothing.
TEST(SettingsFile, BrokenUtf8IsSavedAsItReads)
{
    TempDir dir;
    const std::string path = dir.File("wddevice.cfg");
    WriteFileBytes(path, "\xEF\xBB\xBF<Main><Applications><Application Name=\"a\">"
                         "<TitlesHandling><Title Text=\"c\xE5&lt;d\"/></TitlesHandling>"
                         "</Application></Applications></Main>");
    const DeviceSettings read = ReadBack(path);
    DeviceSettings back = read;
    ASSERT_EQ(0, SaveSettingsXml(back, path.c_str()));
    back = ReadBack(path);
    EXPECT_TRUE(back == read) << "saved as it was read";
    DeviceSettings again = back;
    ASSERT_EQ(0, SaveSettingsXml(again, path.c_str()));
    EXPECT_TRUE(ReadBack(path) == back) << "a second save changes nothing";
}

TEST(SettingsFile, SaveWithoutAPathWritesNothing)
{
    DeviceSettings s;
    EXPECT_EQ(-1, SaveSettingsXml(s, ""));
    EXPECT_EQ(-1, SaveSettingsXml(s, nullptr));
    EXPECT_EQ(0, s.State);
}

TEST(SettingsFile, SaveToStoredPathWritesWhereTheRecordWasRead)
{
    TempDir dir;
    const std::string path = dir.File("wddevice.cfg");
    DeviceSettings s;
    ASSERT_EQ(0, SaveSettingsXml(s, path.c_str()));
    ASSERT_EQ(0, LoadSettingsXml(s, path.c_str()));
    s.Log.EnableLogging = 1;
    EXPECT_EQ(0, SaveSettingsXmlToStoredPath(s));
    EXPECT_EQ(2, s.State);
    EXPECT_EQ(1, ReadBack(path).Log.EnableLogging);

    // A record that was never read has no stored path.
    DeviceSettings fresh;
    EXPECT_EQ(-1, SaveSettingsXmlToStoredPath(fresh));
}

TEST(SettingsFile, FailedSaveReportsItAndKeepsState)
{
    TempDir dir;
    DeviceSettings s;
    s.State = 1;
    // A folder that does not exist: the file cannot be created.
    const std::string unreachable = dir.File("no-such-folder/wddevice.cfg");
    EXPECT_EQ(-1, SaveSettingsXml(s, unreachable.c_str()));
    EXPECT_EQ(1, s.State);
    EXPECT_FALSE(FileExists(unreachable));

    // A folder in the file's place: written aside, the move over it fails,
    // and nothing is left beside it.
    const std::string folder = dir.File("taken");
    MakeFolder(folder);
    EXPECT_EQ(-1, SaveSettingsXml(s, folder.c_str()));
    EXPECT_EQ(1, s.State);
    EXPECT_EQ(std::vector<std::string>{"taken"}, dir.Names());

    // A file marked read-only keeps its bytes and its mark.
    namespace fs = std::filesystem;
    const std::string readOnly = dir.File("wddevice.cfg");
    WriteFileBytes(readOnly, "<Meta version=\"1\"/>");
    const fs::perms writable = fs::perms::owner_write | fs::perms::group_write |
                               fs::perms::others_write;
    fs::permissions(readOnly, writable, fs::perm_options::remove);
    EXPECT_EQ(-1, SaveSettingsXml(s, readOnly.c_str()));
    EXPECT_EQ(1, s.State);
    EXPECT_EQ("<Meta version=\"1\"/>", ReadFileBytes(readOnly));
    EXPECT_EQ(fs::perms::none, fs::status(readOnly).permissions() & fs::perms::owner_write);
    EXPECT_EQ((std::vector<std::string>{"taken", "wddevice.cfg"}), dir.Names());
    fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);
}

// Two programs saving at the same time: each save writes a file of its own
// beside the target, so every save succeeds, a reader sees one whole file
// or the other, and nothing is left beside the target. (Large files, so that
// the writes overlap.)
TEST(SettingsFile, ConcurrentSavesNeverShareAFile)
{
    TempDir dir;
    const std::string path = dir.File("wddevice.cfg");
    const std::string contents[2] = {std::string(4 << 20, 'a'), std::string(4 << 20, 'b')};
    ASSERT_TRUE(WriteFileAtomically(path.c_str(), contents[0].data(), contents[0].size()));

    std::atomic<int> failed(0), running(2), waiting(2);
    auto save = [&](const std::string& content) {
        // Both start together, or the first could be done before the second runs.
        for (--waiting; waiting > 0;)
            std::this_thread::yield();
        for (int i = 0; i < 20; ++i)
            failed += !WriteFileAtomically(path.c_str(), content.data(), content.size());
        --running;
    };
    std::thread first(save, std::cref(contents[0])), second(save, std::cref(contents[1]));
    int reads = 0, torn = 0;
    while (running > 0 || reads == 0) {
        std::string read;
        torn += ReadWholeFile(path.c_str(), read) != WholeFile::Read ||
                (read != contents[0] && read != contents[1]);
        ++reads;
        // Paced, so that a replace on Windows finds the file closed in time.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    first.join();
    second.join();
    EXPECT_EQ(0, failed.load());
    EXPECT_EQ(0, torn) << "of " << reads << " reads";
    EXPECT_EQ(std::vector<std::string>{"wddevice.cfg"}, dir.Names());
}

TEST(SettingsFile, SaveReplacesTheFileWhole)
{
    TempDir dir;
    const std::string path = dir.File("wddevice.cfg");
    WriteFileBytes(path, std::string(100000, ' ') + "<LogInfo EnableLogging=\"1\" />");
    DeviceSettings s;
    ASSERT_EQ(0, SaveSettingsXml(s, path.c_str()));
    EXPECT_EQ(std::vector<std::string>{"wddevice.cfg"}, dir.Names());
    EXPECT_EQ(0u, ReadFileBytes(path).find("<?xml"));
    EXPECT_TRUE(ReadBack(path) == s);
}

// A reader loading while a writer saves sees one whole file or the other,
// never a half-written one.
TEST(SettingsFile, ReadersNeverSeeAHalfWrittenFile)
{
    TempDir dir;
    const std::string path = dir.File("wddevice.cfg");
    DeviceSettings small, large;
    for (int i = 0; i < 200; ++i)
        large.Main.AddApplication(W16("Application"), W16("\\Program Files\\app.exe"), W16(""),
                                  W16(""), 0, 0, 0, 0, 0, {"a title"}, 1);
    ASSERT_EQ(0, SaveSettingsXml(small, path.c_str()));

    std::atomic<bool> done(false);
    std::thread writer([&] {
        for (int i = 0; i < 40; ++i)
            SaveSettingsXml(i % 2 ? small : large, path.c_str());
        done = true;
    });
    int reads = 0, torn = 0;
    while (!done || reads == 0) {
        DeviceSettings read;
        if (LoadSettingsXml(read, path.c_str()) != 0 || !(read == small || read == large))
            ++torn;
        ++reads;
    }
    writer.join();
    EXPECT_EQ(0, torn) << "of " << reads << " reads";
}
