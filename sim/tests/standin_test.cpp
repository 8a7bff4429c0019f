// The device programs' stand-ins, installed under their device names: each
// opens the window that the system looks for and ends when it is closed;
// on request a stand-in opens dialogs and owned windows beside it.
#include <windows.h>
#include <gtest/gtest.h>

#include "WaitFor.h"

#include <string>

namespace {

struct Started {
    PROCESS_INFORMATION info = {};

    explicit Started(std::wstring commandLine, DWORD flags = 0)
    {
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, flags, nullptr,
                            nullptr, &startup, &info))
            info = {};
    }
    ~Started()
    {
        if (!info.hProcess)
            return;
        TerminateProcess(info.hProcess, 0);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
    bool Ends(DWORD* exitCode) const
    {
        return info.hProcess && WaitForSingleObject(info.hProcess, 10000) == WAIT_OBJECT_0 &&
               GetExitCodeProcess(info.hProcess, exitCode);
    }
};

// The window of the class and title that the process made, below the
// parent (null: a top-level window).
HWND WaitForWindow(const wchar_t* className, const wchar_t* title, DWORD processId,
                   HWND parent = nullptr)
{
    HWND window = nullptr;
    WaitFor([&] {
        for (HWND found = nullptr; (found = FindWindowExW(parent, found, className, title));) {
            DWORD owner = 0;
            GetWindowThreadProcessId(found, &owner);
            if (owner == processId)
                return (window = found) != nullptr;
        }
        return false;
    }, 10000);
    return window;
}

// A window made with WS_VISIBLE is found before its creation ends and shown.
bool WaitUntilVisible(HWND window)
{
    return WaitFor([&] { return IsWindowVisible(window) != FALSE; }, 10000);
}

// The windows a process made while it ran, seen through the system's window
// events, so that one made and destroyed again before its end counts too.
// The process is started suspended and resumed once the hook is in place.
int WindowsMadeBy(Started& program)
{
    static int made;
    made = 0;
    HWINEVENTHOOK hook = SetWinEventHook(
        EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, nullptr,
        [](HWINEVENTHOOK, DWORD, HWND, LONG object, LONG child, DWORD, DWORD) {
            made += object == OBJID_WINDOW && child == CHILDID_SELF;
        },
        program.info.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook)
        return -1;
    ResumeThread(program.info.hThread);
    bool ended = WaitFor([&] {
        return WaitForSingleObject(program.info.hProcess, 0) == WAIT_OBJECT_0;
    }, 10000);
    // Events sent before the end are served by now; one more pass serves
    // any that were posted.
    WaitFor([] { return true; }, 0);
    UnhookWinEvent(hook);
    return ended ? made : -1;
}

}  // namespace

TEST(StandIn, EachDeviceProgramShowsItsWindowAndEndsWhenItIsClosed)
{
    struct Case {
        const wchar_t* program;
        const wchar_t* className;
        const wchar_t* title;
        bool visible;
    };
    const Case cases[] = {
        {L"C:\\windows\\cprog.exe", L"MSCprog", L"Phone ", true},
        {L"C:\\windows\\repllog.exe", L"ActiveSync", L"ActiveSync", true},
        {L"C:\\windows\\rnaapp.exe", L"RnaApp", L"Connecting", true},
        {L"C:\\windows\\iexplore.exe", L"IExplore", L"Internet Explorer", true},
        {L"C:\\windows\\ctlpnl.exe", L"CtlPnl", L"Settings", true},
        {L"C:\\windows\\gwes.exe", L"GWES", L"", false},
        {L"C:\\Program Files\\TestApp\\testapp.exe", L"MvTestApp", L"Test Application", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        Started program(L"\"" + std::wstring(c.program) + L"\"");
        ASSERT_NE(nullptr, program.info.hProcess);
        DWORD id = program.info.dwProcessId;
        HWND window = WaitForWindow(c.className, c.title, id);
        ASSERT_NE(nullptr, window);
        // The child that shows the command line comes after the window's creation.
        ASSERT_NE(nullptr, WaitForWindow(L"Static", nullptr, id, window));
        EXPECT_EQ(c.visible, IsWindowVisible(window) != FALSE);
        PostMessageW(window, WM_CLOSE, 0, 0);
        DWORD exitCode = 1;
        EXPECT_TRUE(program.Ends(&exitCode));
        EXPECT_EQ(0u, exitCode);
    }
}

TEST(StandIn, OpensTheWindowsItIsAskedFor)
{
    Started program(L"\"C:\\Program Files\\TestApp\\testapp.exe\" /window MvProbe Probe /okbutton "
                    L"/owned \"Tool A\" /owned \"\" /dialog \"Phone - Incoming\" "
                    L"/start C:\\windows\\ctlpnl.exe");
    DWORD id = program.info.dwProcessId;
    HWND main = WaitForWindow(L"MvProbe", L"Probe", id);
    ASSERT_NE(nullptr, main);
    EXPECT_EQ(0x80000000u, GetWindowLongW(main, GWL_EXSTYLE) & 0x80000000u) << "OK button";
    for (const wchar_t* title : {L"Tool A", L""}) {
        HWND owned = WaitForWindow(L"MvProbe", title, id);
        ASSERT_NE(nullptr, owned) << "owned window \"" << title << "\"";
        EXPECT_EQ(main, GetWindow(owned, GW_OWNER));
        EXPECT_TRUE(WaitUntilVisible(owned));
    }
    // A desktop dialog, which the device's lookup of "Dialog" finds.
    HWND dialog = WaitForWindow(L"#32770", L"Phone - Incoming", id);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(nullptr, GetWindow(dialog, GW_OWNER));
    EXPECT_TRUE(WaitUntilVisible(dialog));
    // A program it starts, as an allowed program may start one that is not.
    HWND started = nullptr;
    WaitFor([&] { return (started = FindWindowW(L"CtlPnl", L"Settings")) != nullptr; }, 10000);
    ASSERT_NE(nullptr, started);
    PostMessageW(started, WM_CLOSE, 0, 0);
}

TEST(StandIn, KeepsItsDialogsHiddenWhenAskedTo)
{
    Started program(L"\"C:\\Program Files\\TestApp\\testapp.exe\" /dialog Password /hiddendialogs");
    DWORD id = program.info.dwProcessId;
    HWND main = WaitForWindow(L"MvTestApp", L"Test Application", id);
    HWND dialog = WaitForWindow(L"#32770", L"Password", id);
    ASSERT_NE(nullptr, main);
    ASSERT_NE(nullptr, dialog);
    // Waiting for its messages, its windows all made.
    ASSERT_EQ(0u, WaitForInputIdle(program.info.hProcess, 10000));
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_FALSE(IsWindowVisible(dialog));
}

TEST(StandIn, ShowsTheCommandLineItWasGivenAndCountsTheKeys)
{
    Started program(L"\"C:\\windows\\ctlpnl.exe\" cplmain.cpl,3");
    DWORD id = program.info.dwProcessId;
    HWND main = WaitForWindow(L"CtlPnl", L"Settings", id);
    ASSERT_NE(nullptr, main);
    HWND shown = WaitForWindow(L"Static", nullptr, id, main);
    ASSERT_NE(nullptr, shown);
    wchar_t text[256] = L"";
    GetWindowTextW(shown, text, 256);
    EXPECT_NE(nullptr, wcsstr(text, L"ctlpnl.exe\" cplmain.cpl,3")) << text;
    EXPECT_EQ(nullptr, GetPropW(main, L"MvKey51"));
    SendMessageW(main, WM_KEYDOWN, 'Q', 0);
    SendMessageW(main, WM_KEYDOWN, 'Q', 0);
    EXPECT_EQ(2u, (UINT_PTR)GetPropW(main, L"MvKey51"));
}

TEST(StandIn, RefusesAnOptionWithoutItsArgumentsAndOpensNothing)
{
    const std::wstring tooLong(64, L'x');
    const std::wstring cases[] = {
        L"/owned",
        L"/dialog",
        L"/window OnlyAClass",
        L"/start",
        L"/owned " + tooLong,
        L"/dialog 1 /dialog 2 /dialog 3 /dialog 4 /dialog 5 /dialog 6 /dialog 7 /dialog 8 "
        L"/dialog 9",
    };
    for (const std::wstring& options : cases) {
        SCOPED_TRACE(options.c_str());
        Started program(L"\"C:\\Program Files\\TestApp\\testapp.exe\" " + options,
                        CREATE_SUSPENDED);
        EXPECT_EQ(0, WindowsMadeBy(program));
        DWORD exitCode = 0;
        ASSERT_TRUE(program.Ends(&exitCode));
        EXPECT_EQ(2u, exitCode);
    }
}
