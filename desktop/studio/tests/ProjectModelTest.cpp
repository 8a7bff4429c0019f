// The project record: its defaults, copy and change detection; the texts the
// project commands make from a path; the desktop preferences file.
#include "GlobalSettings.h"
#include "ProjectFields.h"
#include "ProjectPathText.h"
#include "ProjectSettings.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

void SetText(char* field, size_t size, const char* text)
{
    CopyAnsi(field, size, text);
}
#define SET_TEXT(field, text) SetText(field, sizeof field, text)

TEST(ProjectModel, NewAndResetRecordsHoldTheDefaults)
{
    CProjectSettings changed;
    changed.ProjectOpen = 2;
    SET_TEXT(changed.ProjectPath, "C:\\p.mpj");
    changed.Main.Applications.push_back(CAppObject());
    changed.Keypad.EnabledKeys = {13};
    changed.Misc.DisableAutorun = 0;
    changed.Version = 1;
    changed.ResetToDefaults();

    const CProjectSettings fresh;
    const CProjectSettings* records[] = {&changed, &fresh};
    for (const CProjectSettings* p : records) {
        EXPECT_EQ(0, p->ProjectOpen);
        EXPECT_STREQ("", p->ProjectPath);
        EXPECT_TRUE(p->Main.Applications.empty());
        EXPECT_STREQ("", p->Main.TitleText);
        EXPECT_EQ(10841658u, p->Main.BarColor);
        EXPECT_EQ(0xFFFFFFu, p->Main.TitleColor);
        EXPECT_EQ(2434341u, p->Main.BarBorderColor);
        EXPECT_EQ(0xFFFFFFu, p->Main.BgColor);
        EXPECT_EQ(0u, p->Main.LabelColor);
        EXPECT_EQ(0, p->Main.ShowDate);
        EXPECT_EQ(1, p->Main.ShowTime);
        EXPECT_EQ(1, p->Main.ShowWiFi);
        EXPECT_EQ(1, p->Main.TaskManager);
        EXPECT_EQ(1, p->Main.BatteryIndicator);
        EXPECT_EQ(0, p->Main.FitToScreen);
        EXPECT_EQ(1, p->Keypad.DisableKeypad);
        EXPECT_TRUE(p->Keypad.EnabledKeys.empty() && p->Keypad.Shortcuts.empty());
        EXPECT_EQ(CPhoneSettings(), p->Phone);
        EXPECT_EQ(CToolBoxSettings(), p->ToolBox);
        EXPECT_STREQ("", p->Admin.AdminCode);
        EXPECT_EQ(1, p->Admin.BeepOnTap);
        EXPECT_EQ(1, p->Admin.ShowButtonPressedStateOnTap);
        EXPECT_EQ(1, p->Admin.ShowUnlockIconOnMainScreen);
        const CMiscSettings misc = {0, 1, 1, 0, 0, 1, 0};
        EXPECT_EQ(misc, p->Misc);
        EXPECT_STREQ("marilog.txt", p->Log.LogFileName);
        EXPECT_EQ(0, p->Log.EnableLogging);
        EXPECT_EQ(0, p->Version);
    }
    CAppObject app;
    EXPECT_EQ(0, app.AutoStart + app.HideIcon + app.Fullscreen + app.LaunchAtResume
                     + app.BringToFrontOnTap + app.TitlesAction);
    EXPECT_TRUE(app.Titles.empty());
}

CProjectSettings TwoAppProject()
{
    CProjectSettings p;
    CAppObject mail;
    SET_TEXT(mail.Name, "Mail");
    SET_TEXT(mail.Path, "\\Windows\\tmail.exe");
    mail.Titles = {"Inbox", "Outbox"};
    mail.TitlesAction = 1;
    CAppObject notes;
    SET_TEXT(notes.Name, "Notes");
    p.Main.Applications = {mail, notes};
    p.Keypad.EnabledKeys = {13, 27};
    p.Keypad.Shortcuts = {"27,a", "28,b"};
    return p;
}

// Each row changes one thing in a copy; the change detection must see it
// whichever record stands on the left, and must not see what carries no
// meaning (list order, the path, the load state, the version). Every field
// is changed by itself through the project's field list; the table adds
// changes within the lists.
TEST(ProjectModel, ChangeDetectionSeesEveryFieldBothWays)
{
    const struct {
        const char* what;
        bool equal;
        std::function<void(CProjectSettings&)> change;
    } rows[] = {
        {"nothing", true, [](CProjectSettings&) {}},
        {"ProjectOpen, ProjectPath, Version", true,
         [](CProjectSettings& p) {
             p.ProjectOpen = 2;
             SET_TEXT(p.ProjectPath, "C:\\x.mpj");
             p.Version = 1;
         }},
        {"keys reordered", true, [](CProjectSettings& p) { p.Keypad.EnabledKeys = {27, 13}; }},
        {"shortcuts reordered", true,
         [](CProjectSettings& p) { p.Keypad.Shortcuts = {"28,b", "27,a"}; }},
        {"titles reordered", true,
         [](CProjectSettings& p) { p.Main.Applications[0].Titles = {"Outbox", "Inbox"}; }},
        {"key added", false, [](CProjectSettings& p) { p.Keypad.EnabledKeys.push_back(37); }},
        {"key replaced by a repeat", false,
         [](CProjectSettings& p) { p.Keypad.EnabledKeys = {13, 13}; }},
        {"shortcut replaced by a repeat", false,
         [](CProjectSettings& p) { p.Keypad.Shortcuts = {"27,a", "27,a"}; }},
        {"title replaced by a repeat", false,
         [](CProjectSettings& p) { p.Main.Applications[0].Titles = {"Inbox", "Inbox"}; }},
        {"title text", false,
         [](CProjectSettings& p) { p.Main.Applications[0].Titles[1] = "outbox"; }},
        {"applications reordered", false,
         [](CProjectSettings& p) {
             std::swap(p.Main.Applications[0], p.Main.Applications[1]);
         }},
        {"HideIcon of the second application", false,
         [](CProjectSettings& p) { p.Main.Applications[1].HideIcon = 1; }},
        {"application path case", false,
         [](CProjectSettings& p) { SET_TEXT(p.Main.Applications[0].Path, "\\windows\\tmail.exe"); }},
    };
    const CProjectSettings base = TwoAppProject();
    auto expect = [&](const std::string& what, bool equal, const CProjectSettings& changed) {
        EXPECT_EQ(equal, base == changed) << what << " (base on the left)";
        EXPECT_EQ(equal, changed == base) << what << " (base on the right)";
        EXPECT_NE(equal, base != changed) << what;
    };
    std::string field;
    for (size_t i = 0;; ++i) {
        CProjectSettings changed = base;
        if (!ChangeField(changed, i, field))
            break;
        expect(field,
               field == "ProjectOpen" || field == "ProjectPath" || field == "Version" ||
                   field == "FileForm.Utf8",
               changed);
    }
    for (const auto& row : rows) {
        CProjectSettings changed = base;
        row.change(changed);
        expect(row.what, row.equal, changed);
    }
}

TEST(ProjectModel, AssignmentCopiesSectionsAndPathButKeepsOpenStateAndVersion)
{
    CProjectSettings source = TwoAppProject();
    source.ToolBox.NetworkInformation = 1;
    SET_TEXT(source.ProjectPath, "C:\\src.mpj");
    source.ProjectOpen = 2;
    source.Version = 0;

    CProjectSettings target;
    target.ProjectOpen = 1;
    target.Version = 1;
    target = source;
    EXPECT_TRUE(target == source);
    EXPECT_STREQ("C:\\src.mpj", target.ProjectPath);
    EXPECT_EQ(1, target.ToolBox.NetworkInformation);
    EXPECT_EQ(1, target.ProjectOpen);
    EXPECT_EQ(1, target.Version);

    const CProjectSettings& same = target;
    target = same;
    EXPECT_TRUE(target == source);
    EXPECT_STREQ("C:\\src.mpj", target.ProjectPath);
}

TEST(ProjectPathText, TitleExtensionFileTitleAndFolder)
{
    EXPECT_EQ("Marivant Studio", StudioWindowTitle(""));
    EXPECT_EQ("Marivant Studio", StudioWindowTitle(nullptr));
    EXPECT_EQ("Marivant Studio : C:\\work\\Plan.mpj", StudioWindowTitle("C:\\work\\Plan.mpj"));

    const char* extensions[][2] = {
        {"C:\\w\\Plan", "C:\\w\\Plan.mpj"}, {"C:\\w\\Plan.MPJ", "C:\\w\\Plan.MPJ"},
        {"C:\\w\\Planmpj", "C:\\w\\Planmpj"}, {"C:\\w\\Plan.txt", "C:\\w\\Plan.txt.mpj"},
        {"C:\\w\\Plan.mPj", "C:\\w\\Plan.mPj"}, {"pj", "pj.mpj"},
    };
    for (const auto& row : extensions)
        EXPECT_EQ(row[1], WithProjectExtension(row[0])) << row[0];

    const char* titles[][2] = {
        {"", "Untitled"}, {"C:\\work\\Shop.mpj", "Shop.mpj"}, {"Shop.mpj", "Shop.mpj"},
        {"C:Plan.mpj", "Plan.mpj"}, {"C:\\work\\", "Untitled"},
    };
    for (const auto& row : titles)
        EXPECT_EQ(row[1], ProjectFileTitle(row[0])) << row[0];

    const char* folders[][2] = {
        {"C:\\work\\Shop.mpj", "C:\\work\\."}, {"\\\\pc\\share\\Shop.mpj", "\\\\pc\\share\\."},
        {"C:Shop.mpj", "C:."}, {"Shop.mpj", "."}, {"/tmp/a/Shop.mpj", "/tmp/a/."},
        {"C:\\Shop.mpj", "C:\\."},
    };
    for (const auto& row : folders)
        EXPECT_EQ(row[1], FolderOfPath(row[0])) << row[0];
}

// "mvdesktop.set": two little-endian 32-bit flags; a short file sets the
// flags that it covers, a missing one leaves both.
TEST(DesktopPreferences, FileOfTwoLittleEndianFlags)
{
    TempDir dir;
    const std::string path = dir.File("mvdesktop.set");
    const struct {
        const char* what;
        std::string bytes;
        int32_t quickHelp;
        int32_t cabMessage;
    } rows[] = {
        {"Quick Help off", std::string("\x01\0\0\0\0\0\0\0", 8), 1, 0},
        {"notice off", std::string("\0\0\0\0\x01\0\0\0", 8), 0, 1},
        {"both, other values", std::string("\x02\x01\0\0\xff\xff\xff\xff", 8), 0x102, -1},
        {"four bytes", std::string("\x01\0\0\0", 4), 1, 7},
        {"six bytes", std::string("\x01\0\0\0\x01\0", 6), 1, 7},
        {"empty", "", 7, 7},
        {"longer", std::string("\x01\0\0\0\x01\0\0\0\x09\x09", 10), 1, 1},
    };
    for (const auto& row : rows) {
        WriteFileBytes(path, row.bytes);
        CGlobalSettings prefs;
        prefs.m_bHideQuickHelp = 7;
        prefs.m_bHideCabMessage = 7;
        EXPECT_EQ(0, prefs.Load(path.c_str()));
        EXPECT_EQ(row.quickHelp, prefs.m_bHideQuickHelp) << row.what;
        EXPECT_EQ(row.cabMessage, prefs.m_bHideCabMessage) << row.what;
    }

    CGlobalSettings missing;
    EXPECT_EQ(0, missing.Load(dir.File("none.set").c_str()));
    EXPECT_EQ(0, missing.m_bHideQuickHelp + missing.m_bHideCabMessage);

    CGlobalSettings prefs;
    prefs.m_bHideQuickHelp = 1;
    prefs.m_bHideCabMessage = 0x01020304;
    EXPECT_EQ(0, prefs.Save(path.c_str()));
    EXPECT_EQ(std::string("\x01\0\0\0\x04\x03\x02\x01", 8), ReadFileBytes(path));
    // A folder that is missing: skipped without a message, and nothing is made.
    EXPECT_EQ(0, prefs.Save(dir.File("missing/mvdesktop.set").c_str()));
    EXPECT_FALSE(FileExists(dir.File("missing")));
}

} // namespace
