// MarivantStudio.exe as a program: one instance at a time, a project named
// on its command line, and the preferences file beside it written whichever
// way the studio ends. Each test runs a copy of the program in a folder of
// its own, where its preferences file goes.
#include "HelperProcess.h"
#include "EndingWays.h"
#include "ModalScript.h"
#include "StudioProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

HWND QuickHelpOf(DWORD process)
{
    return TopWindowOf(process, [](HWND hwnd) { return GetDlgItem(hwnd, 1110) != nullptr; });
}

class StudioProgram : public testing::Test {
protected:
    void SetUp() override
    {
        m_program = m_dir.File("MarivantStudio.exe");
        std::filesystem::copy_file(BesideTest(L"MarivantStudio.exe"), m_program);
        m_preferences = m_dir.File("mvdesktop.set");
    }
    StudioProcess& Start(const std::string& arguments = "")
    {
        m_started.emplace_back(new StudioProcess);
        EXPECT_TRUE(m_started.back()->Start(m_program, arguments, m_dir.File("")));
        return *m_started.back();
    }
    // Quick Help stays away unless a test wants it.
    void HideQuickHelp() { WriteFileBytes(m_preferences, std::string("\x01\0\0\0\0\0\0\0", 8)); }

    TempDir m_dir;
    std::string m_program;
    std::string m_preferences;
    std::vector<std::unique_ptr<StudioProcess>> m_started;
};

TEST_F(StudioProgram, ASecondStartSaysSoAndEndsLeavingTheFirst)
{
    HideQuickHelp();
    const std::string project = m_dir.File("Shop.mpj");
    StudioProcess& first = Start("\"" + project + "\"");
    HWND main = first.MainWindow();
    ASSERT_NE(nullptr, main);
    char title[512] = {};
    GetWindowTextA(main, title, sizeof title);
    EXPECT_EQ("Marivant Studio : " + project, std::string(title));

    WriteFileBytes(m_preferences, std::string("\x01\0\0\0\x01\0\0\0", 8));
    StudioProcess& second = Start();
    HWND box = second.WaitForWindow("MarivantStudio", 10000);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("Marivant Studio is already running.", MessageBoxText(box));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    DWORD exitCode = 1;
    EXPECT_TRUE(second.Ended(&exitCode));
    EXPECT_EQ(0u, exitCode);
    // The second start left the preferences alone; the first runs on.
    EXPECT_EQ(std::string("\x01\0\0\0\x01\0\0\0", 8), ReadFileBytes(m_preferences));
    EXPECT_FALSE(first.Ended(&exitCode, 0));
    EXPECT_TRUE(IsWindowVisible(main));

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(first.Ended(&exitCode));
    // The first saves what it loaded at its start.
    EXPECT_EQ(std::string("\x01\0\0\0\0\0\0\0", 8), ReadFileBytes(m_preferences));
}

// Exit, Escape and closing all end the main window; the preferences are
// saved after each, the Quick Help's check box with them.
TEST_F(StudioProgram, PreferencesAreSavedWhicheverWayTheStudioEnds)
{
    for (const EndingWay& way : kEndingWays) {
        DeleteFileA(m_preferences.c_str());
        StudioProcess& studio = Start();
        HWND main = studio.MainWindow();
        ASSERT_NE(nullptr, main) << way.what;
        // The Quick Help comes up at the first activation; ticked and closed.
        HWND help = nullptr;
        ASSERT_TRUE(ServeUntil([&] { return (help = QuickHelpOf(studio.Id())) != nullptr; },
                            10000))
            << way.what;
        SendDlgItemMessageA(help, 1110, BM_SETCHECK, BST_CHECKED, 0);
        PostMessageA(help, WM_COMMAND, IDOK, 0);
        ServeUntil([&] { return !IsWindowVisible(help); }, 5000);
        way.end(main);
        DWORD exitCode = 1;
        EXPECT_TRUE(studio.Ended(&exitCode)) << way.what;
        EXPECT_EQ(std::string("\x01\0\0\0\0\0\0\0", 8), ReadFileBytes(m_preferences)) << way.what;
    }
}

} // namespace
