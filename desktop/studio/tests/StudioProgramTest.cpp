// MarivantStudio.exe as a program: one instance at a time, a project named
// on its command line, and the preferences file beside it written whichever
// way the studio ends. Each test runs a copy of the program in a folder of
// its own, where its preferences file goes.
#include "BesideProgram.h"
#include "EndingWays.h"
#include "ModalScript.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

struct Found {
    DWORD process;
    const char* caption;
    HWND window;
};

// A visible top-level window of the process whose caption begins so.
HWND WindowOf(DWORD process, const char* caption)
{
    Found found = {process, caption, nullptr};
    EnumWindows([](HWND hwnd, LPARAM param) {
        Found* f = reinterpret_cast<Found*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        char text[512] = {};
        GetWindowTextA(hwnd, text, sizeof text);
        if (owner == f->process && IsWindowVisible(hwnd)
            && strncmp(text, f->caption, strlen(f->caption)) == 0) {
            f->window = hwnd;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

HWND QuickHelpOf(DWORD process)
{
    Found found = {process, "", nullptr};
    EnumWindows([](HWND hwnd, LPARAM param) {
        Found* f = reinterpret_cast<Found*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner == f->process && IsWindowVisible(hwnd) && GetDlgItem(hwnd, 1110)) {
            f->window = hwnd;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

class StudioProgram : public testing::Test {
protected:
    void SetUp() override
    {
        m_program = m_dir.File("MarivantStudio.exe");
        std::filesystem::copy_file(BesideThisProgram("MarivantStudio.exe"), m_program);
        m_preferences = m_dir.File("mvdesktop.set");
    }
    void TearDown() override
    {
        for (PROCESS_INFORMATION& info : m_started) {
            if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(info.hProcess, 1);
                WaitForSingleObject(info.hProcess, 5000);
            }
            CloseHandle(info.hProcess);
            CloseHandle(info.hThread);
        }
    }
    PROCESS_INFORMATION Start(const std::string& arguments = "")
    {
        std::string commandLine = "\"" + m_program + "\" " + arguments;
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info = {};
        EXPECT_TRUE(CreateProcessA(m_program.c_str(), &commandLine[0], nullptr, nullptr, FALSE,
                                   0, nullptr, m_dir.File("").c_str(), &startup, &info));
        m_started.push_back(info);
        return info;
    }
    HWND MainWindow(const PROCESS_INFORMATION& info)
    {
        HWND main = nullptr;
        ServeUntil([&] { return (main = WindowOf(info.dwProcessId, "Marivant Studio")) != nullptr; },
                10000);
        return main;
    }
    static bool Ended(const PROCESS_INFORMATION& info, DWORD* exitCode)
    {
        bool ended = ServeUntil([&] { return WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0; },
                             10000);
        GetExitCodeProcess(info.hProcess, exitCode);
        return ended;
    }
    // Quick Help stays away unless a test wants it.
    void HideQuickHelp() { WriteFileBytes(m_preferences, std::string("\x01\0\0\0\0\0\0\0", 8)); }

    TempDir m_dir;
    std::string m_program;
    std::string m_preferences;
    std::vector<PROCESS_INFORMATION> m_started;
};

TEST_F(StudioProgram, ASecondStartSaysSoAndEndsLeavingTheFirst)
{
    HideQuickHelp();
    const std::string project = m_dir.File("Shop.mpj");
    const PROCESS_INFORMATION first = Start("\"" + project + "\"");
    HWND main = MainWindow(first);
    ASSERT_NE(nullptr, main);
    char title[512] = {};
    GetWindowTextA(main, title, sizeof title);
    EXPECT_EQ("Marivant Studio : " + project, std::string(title));

    WriteFileBytes(m_preferences, std::string("\x01\0\0\0\x01\0\0\0", 8));
    const PROCESS_INFORMATION second = Start();
    HWND box = nullptr;
    ASSERT_TRUE(ServeUntil(
        [&] { return (box = WindowOf(second.dwProcessId, "MarivantStudio")) != nullptr; }, 10000));
    EXPECT_EQ("Marivant Studio is already running.", MessageBoxText(box));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    DWORD exitCode = 1;
    EXPECT_TRUE(Ended(second, &exitCode));
    EXPECT_EQ(0u, exitCode);
    // The second start left the preferences alone; the first runs on.
    EXPECT_EQ(std::string("\x01\0\0\0\x01\0\0\0", 8), ReadFileBytes(m_preferences));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(first.hProcess, 0));
    EXPECT_TRUE(IsWindowVisible(main));

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ended(first, &exitCode));
    // The first saves what it loaded at its start.
    EXPECT_EQ(std::string("\x01\0\0\0\0\0\0\0", 8), ReadFileBytes(m_preferences));
}

// Exit, Escape and closing all end the main window; the preferences are
// saved after each, the Quick Help's check box with them.
TEST_F(StudioProgram, PreferencesAreSavedWhicheverWayTheStudioEnds)
{
    for (const EndingWay& way : kEndingWays) {
        DeleteFileA(m_preferences.c_str());
        const PROCESS_INFORMATION studio = Start();
        HWND main = MainWindow(studio);
        ASSERT_NE(nullptr, main) << way.what;
        // The Quick Help comes up at the first activation; ticked and closed.
        HWND help = nullptr;
        ASSERT_TRUE(ServeUntil([&] { return (help = QuickHelpOf(studio.dwProcessId)) != nullptr; },
                            10000))
            << way.what;
        SendDlgItemMessageA(help, 1110, BM_SETCHECK, BST_CHECKED, 0);
        PostMessageA(help, WM_COMMAND, IDOK, 0);
        ServeUntil([&] { return !IsWindowVisible(help); }, 5000);
        way.end(main);
        DWORD exitCode = 1;
        EXPECT_TRUE(Ended(studio, &exitCode)) << way.what;
        EXPECT_EQ(std::string("\x01\0\0\0\0\0\0\0", 8), ReadFileBytes(m_preferences)) << way.what;
    }
}

} // namespace
