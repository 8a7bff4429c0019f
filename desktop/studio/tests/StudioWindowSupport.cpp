#include "StudioWindowSupport.h"

#include "StudioResources.h"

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

std::vector<std::string> StudioWindowTest::Close(std::vector<ModalStep> steps)
{
    return Answering(std::move(steps), [&] {
        PostMessageA(Main(), WM_CLOSE, 0, 0);
        ServeUntil([&] { return !IsWindowVisible(Main()); }, 2000);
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
