#include "StudioWindowSupport.h"

#include "StudioProcess.h"
#include "StudioResources.h"

#include <text16.h>

#include <stdio.h>

void StudioWindowTest::SetUp()
{
    LoadStudioControlClasses();
    g_Project.ResetToDefaults();
    g_GlobalSettings.m_bHideQuickHelp = 1;
    g_GlobalSettings.m_bHideCabMessage = 0;
    theApp.m_cmdInfo.m_strFileName.Empty();
}

void StudioWindowTest::TearDown()
{
    m_main.reset();
    theApp.m_pMainWnd = nullptr;
}

void StudioWindowTest::OpenMainWindow(const std::string& commandLineProject)
{
    theApp.m_cmdInfo.m_strFileName = commandLineProject.c_str();
    m_main = std::make_unique<CWendriftDlg>();
    theApp.m_pMainWnd = m_main.get();
    ASSERT_TRUE(m_main->Create(IDD_MAIN));
}

void StudioWindowTest::SelectTab(PageIndex page)
{
    m_main->GetTabCtrl().SendMessage(TCM_SETCURFOCUS, page);
}

bool StudioWindowTest::Checked(PageIndex page, int id) const
{
    return SendDlgItemMessageA(Page(page), id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void StudioWindowTest::SetCheck(PageIndex page, int id, bool checked)
{
    SendDlgItemMessageA(Page(page), id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool StudioWindowTest::Enabled(PageIndex page, int id) const
{
    return IsWindowEnabled(GetDlgItem(Page(page), id)) != FALSE;
}

std::string StudioWindowTest::Title() const
{
    char text[512] = {};
    GetWindowTextA(Main(), text, sizeof text);
    return text;
}

std::vector<std::string> StudioWindowTest::Answering(std::vector<ModalStep> steps,
                                                     const std::function<void()>& action)
{
    ModalScript script(std::move(steps));
    script.Run(action);
    EXPECT_TRUE(script.Done()) << "a step met no window of its caption";
    return script.Seen();
}

std::vector<std::string> StudioWindowTest::Command(UINT id, std::vector<ModalStep> steps)
{
    return Answering(std::move(steps), [&] { SendMessageA(Main(), WM_COMMAND, id, 0); });
}

std::vector<std::string> StudioWindowTest::Close(std::vector<ModalStep> steps,
                                                 const std::function<bool()>& refused)
{
    return Answering(std::move(steps), [&] {
        PostMessageA(Main(), WM_CLOSE, 0, 0);
        ServeUntil([&] { return !IsWindowVisible(Main()) || (refused && refused()); }, 30000);
    });
}

void StudioWindowTest::WriteProject(const std::string& path, CProjectSettings project)
{
    ASSERT_EQ(0, project.SaveToFile(path.c_str())) << path;
}

std::string SaveQuestion(const std::string& fileTitle)
{
    return "Marivant Studio|Settings of " + fileTitle
        + " project has changed.\n\nDo you want to save the changes?";
}

std::string Message(const std::string& text)
{
    return std::string(theApp.m_pszAppName) + "|" + text;
}

void SaveScreenPng(const RECT& r, const std::string& name)
{
    RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ServePending();
    GdiFlush();
    const std::string file = std::string(SCREENSHOT_DIR) + "/" + name;
    EXPECT_TRUE(ScreenshotOfArea(r, file)) << file;
    const std::string png = ReadFileBytes("Z:" + file);
    // A PNG of the rectangle's size.
    ASSERT_GE(png.size(), 24u) << file;
    EXPECT_EQ(0, png.compare(1, 3, "PNG")) << file;
    const auto be32 = [&](size_t at) {
        return (unsigned char)png[at] << 24 | (unsigned char)png[at + 1] << 16
            | (unsigned char)png[at + 2] << 8 | (unsigned char)png[at + 3];
    };
    EXPECT_EQ(r.right - r.left, be32(16)) << file;
    EXPECT_EQ(r.bottom - r.top, be32(20)) << file;
}

CAppObject MakeApp(const char* name, const char* path)
{
    CAppObject app;
    CopyAnsi(app.Name, sizeof app.Name, name);
    CopyAnsi(app.Path, sizeof app.Path, path);
    return app;
}

CProjectSettings SampleProject()
{
    CProjectSettings sample;
    const struct {
        const char *name, *path, *parameters;
    } apps[] = {
        {"Order Entry", "\\Program Files\\Shop\\Orders.exe", "/store 12"},
        {"Stock Scanner", "\\Program Files\\Shop\\Scan.exe", ""},
        {"Calculator", "\\Windows\\calc.exe", ""},
        {"Internet Explorer", "\\Windows\\iexplore.exe", "http://intranet/"},
    };
    for (const auto& a : apps) {
        CAppObject app = MakeApp(a.name, a.path);
        CopyAnsi(app.Parameters, sizeof app.Parameters, a.parameters);
        sample.Main.Applications.push_back(app);
    }
    sample.Main.Applications[1].AutoStart = 1;
    sample.Main.Applications[3].Titles = {"Options", "Favorites"};
    sample.Main.Applications[3].TitlesAction = 1;
    CMainSettings& main = sample.Main;
    CopyAnsi(main.TitleText, sizeof main.TitleText, "Shop 12 - Order Kiosk");
    CopyAnsi(main.BackgroundImagePath, sizeof main.BackgroundImagePath, "C:\\Shop\\logo.png");
    main.FitToScreen = 1;
    main.ShowDate = 1;
    main.BarColor = 0x00804000;
    main.TitleColor = 0x0000FFFF;
    main.BarBorderColor = 0x00202020;
    main.BgColor = 0x00F0F0E0;
    main.LabelColor = 0x00000080;
    sample.Keypad.EnabledKeys = {37, 38, 39, 40, 13, 27, 112};
    sample.Keypad.Shortcuts = {"112,\\Windows\\clock.exe",
                               "113,\\Program Files\\Shop\\Scan.exe"};
    return sample;
}
