// Opening a project and saving it without an edit writes the same settings
// back: every field of the record passes through the pages unchanged.
#include "StudioWindowSupport.h"

#include "StudioResources.h"

#include <text16.h>

namespace {

using SaveUnchanged = StudioWindowTest;

// Every field away from its default, texts as long as their fields hold.
CProjectSettings EveryFieldSet()
{
    CProjectSettings p = SampleProject();
    CAppObject& first = p.Main.Applications[0];
    first.AutoStart = first.HideIcon = first.Fullscreen = first.LaunchAtResume = 1;
    first.BringToFrontOnTap = 1;
    CopyAnsi(first.IconPath, sizeof first.IconPath, "#outres.dll,-10002");
    first.Titles = {"Settings", "Settings", " padded "};
    first.TitlesAction = 2;
    // A rule that no radio button stands for.
    p.Main.Applications[2].TitlesAction = 7;
    CAppObject full;
    const std::string name(63, 'n'), path = "\\" + std::string(258, 'p');
    CopyAnsi(full.Name, sizeof full.Name, name.c_str());
    CopyAnsi(full.Path, sizeof full.Path, path.c_str());
    CopyAnsi(full.Parameters, sizeof full.Parameters, std::string(259, 'a').c_str());
    CopyAnsi(full.IconPath, sizeof full.IconPath, ("C:\\" + std::string(256, 'i')).c_str());
    p.Main.Applications.push_back(full);
    CMainSettings& main = p.Main;
    CopyAnsi(main.TitleText, sizeof main.TitleText, std::string(99, 'T').c_str());
    CopyAnsi(main.BackgroundImagePath, sizeof main.BackgroundImagePath,
             ("C:\\" + std::string(256, 'b')).c_str());
    main.TaskManager = main.BatteryIndicator = main.ShowTime = main.ShowWiFi = 0;
    p.Keypad.DisableKeypad = 0;
    p.Keypad.EnabledKeys = {13, 27, 112};
    p.Keypad.Shortcuts = {"13,notes.exe", "27,a,b"};
    p.Phone = {1, 1, 1, 1};
    CopyAnsi(p.Admin.AdminCode, sizeof p.Admin.AdminCode, "2468");
    p.Admin.BeepOnTap = p.Admin.ShowButtonPressedStateOnTap = p.Admin.ShowUnlockIconOnMainScreen = 0;
    p.Misc = {1, 0, 0, 1, 1, 0, 45};
    p.ToolBox = {1, 1, 1, 1};
    p.Log.EnableLogging = 1;
    return p;
}

TEST_F(SaveUnchanged, WritesTheSameSettingsBack)
{
    const struct {
        const char* what;
        CProjectSettings project;
    } rows[] = {
        {"defaults", CProjectSettings()},
        {"sample", SampleProject()},
        {"every field set", EveryFieldSet()},
    };
    for (const auto& row : rows) {
        const std::string path = m_dir.File(std::string(row.what) + ".mpj");
        WriteProject(path, row.project);
        g_Project.ResetToDefaults();
        OpenMainWindow(path);
        DeleteFileA(path.c_str());
        EXPECT_TRUE(Command(ID_SAVE_PROJECT).empty()) << row.what;
        ASSERT_FALSE(ReadFileBytes(path).empty()) << row.what << ": nothing written";
        // The same settings as the record compares them (the Keypad page may
        // store its keys in another order); titles keep their order too.
        CProjectSettings saved;
        EXPECT_EQ(0, saved.LoadFromFile(path.c_str())) << row.what;
        EXPECT_TRUE(row.project == saved) << row.what;
        ASSERT_EQ(row.project.Main.Applications.size(), saved.Main.Applications.size()) << row.what;
        for (size_t i = 0; i < saved.Main.Applications.size(); ++i)
            EXPECT_EQ(row.project.Main.Applications[i].Titles, saved.Main.Applications[i].Titles)
                << row.what << " application " << i;
        EXPECT_TRUE(Close().empty()) << row.what;
        TearDown();
    }
}

// A UTF-8 project whose texts the ANSI record reads as "??" keeps them
// through the pages: each shortcut row carries the text it was read with.
TEST_F(SaveUnchanged, KeepsTheTextsOfAUtf8Project)
{
    const std::string settei = "\xE8\xA8\xAD\xE5\xAE\x9A", denwa = "\xE9\x9B\xBB\xE8\xA9\xB1";
    const std::string path = m_dir.File("utf8.mpj");
    WriteFileBytes(path, "\xEF\xBB\xBF<Meta version=\"1\" /><Main><Applications>"
                         "<Application Name=\"" + settei + "\" Path=\"\\" + settei + ".exe\">"
                         "<TitlesHandling Action=\"1\"><Title Text=\"" + settei + "\" />"
                         "<Title Text=\"" + denwa + "\" /></TitlesHandling></Application>"
                         "<Application Name=\"" + denwa + "\" Path=\"\\" + denwa + ".exe\" />"
                         "</Applications></Main><KeypadInfo><Shortcuts>"
                         "<shortcutitem value=\"65," + settei + "\" />"
                         "<shortcutitem value=\"66," + denwa + "\" /></Shortcuts></KeypadInfo>");
    g_Project.ResetToDefaults();
    OpenMainWindow(path);
    EXPECT_TRUE(Command(ID_SAVE_PROJECT).empty());
    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ((std::vector<std::string>{settei, denwa}), AttributeTexts(bytes, "Name"));
    EXPECT_EQ((std::vector<std::string>{"65," + settei, "66," + denwa}),
              AttributeTexts(bytes, "value"));
    EXPECT_TRUE(Close().empty());
}

} // namespace
