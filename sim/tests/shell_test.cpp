// The shell stand-in on a running device: its windows have the classes,
// titles, places and process that the device programs rely on, and its
// taskbar's buttons do what a device's do.
#include <windows.h>
#include <tlhelp32.h>
#include <gtest/gtest.h>

#include <string>

#include "WaitFor.h"

namespace {

std::wstring ProcessName(DWORD processId)
{
    std::wstring name;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    BOOL more = Process32FirstW(snapshot, &entry);
    for (; more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == processId)
            name = entry.szExeFile;
    }
    CloseHandle(snapshot);
    return name;
}

int BarHeight()
{
    HDC dc = GetDC(nullptr);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return MulDiv(26, dpi, 96);
}

}  // namespace

TEST(Shell, OwnsTheDeviceShellWindowsInTheProcessShell32)
{
    const struct {
        const wchar_t* className;
        const wchar_t* title;
    } windows[] = {
        {L"HHTaskBar", nullptr},
        {L"MSSTARTMENU", L"Start"},
        {L"DesktopExplorerWindow", L"Desktop"},
        {L"MS_SOFTKEY_CE_1.0", nullptr},
        {L"MS_SIPBUTTON", L"MS_SIPBUTTON"},
    };
    HWND desktop = FindWindowW(L"DesktopExplorerWindow", L"Desktop");
    DWORD desktopThread = GetWindowThreadProcessId(desktop, nullptr);
    for (const auto& w : windows) {
        SCOPED_TRACE(w.className);
        HWND window = FindWindowW(w.className, w.title);
        ASSERT_NE(nullptr, window);
        DWORD processId = 0;
        EXPECT_EQ(desktopThread, GetWindowThreadProcessId(window, &processId)) << "one thread";
        EXPECT_EQ(L"shell32.exe", ProcessName(processId));
    }
    EXPECT_FALSE(IsWindowVisible(FindWindowW(L"MSSTARTMENU", L"Start"))) << "closed at start";
}

TEST(Shell, TaskbarSpansTheTopOfTheScreenAboveOtherWindows)
{
    HWND taskbar = FindWindowW(L"HHTaskBar", nullptr);
    ASSERT_NE(nullptr, taskbar);
    RECT rect;
    GetWindowRect(taskbar, &rect);
    EXPECT_EQ(0, rect.left);
    EXPECT_EQ(0, rect.top);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), rect.right);
    EXPECT_EQ(BarHeight(), rect.bottom);
    EXPECT_TRUE(GetWindowLongW(taskbar, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(IsWindowVisible(taskbar));
}

// The kiosk shows the taskbar again on its way out; the window in front
// stays in front.
TEST(Shell, TaskbarShownByAProgramDoesNotTakeTheFront)
{
    HWND taskbar = FindWindowW(L"HHTaskBar", nullptr);
    ASSERT_NE(nullptr, taskbar);
    ShowWindow(taskbar, SW_HIDE);
    ShowWindow(taskbar, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(taskbar));
    EXPECT_NE(taskbar, GetForegroundWindow());
}

TEST(Shell, StartButtonOpensTheStartMenu)
{
    HWND taskbar = FindWindowW(L"HHTaskBar", nullptr);
    HWND menu = FindWindowW(L"MSSTARTMENU", L"Start");
    ASSERT_TRUE(taskbar && menu);
    int bar = BarHeight();
    // A release without its press is no tap: a locked taskbar swallows presses.
    SendMessageW(taskbar, WM_LBUTTONUP, 0, MAKELPARAM(bar / 2, bar / 2));
    SendMessageW(menu, WM_NULL, 0, 0);
    EXPECT_FALSE(IsWindowVisible(menu));
    PostMessageW(taskbar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar / 2, bar / 2));
    PostMessageW(taskbar, WM_LBUTTONUP, 0, MAKELPARAM(bar / 2, bar / 2));
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(menu) != FALSE; }, 10000));
    ShowWindow(menu, SW_HIDE);
}

TEST(Shell, CloseButtonClosesTheWindowInFront)
{
    wchar_t line[] = L"\"C:\\Program Files\\TestApp\\testapp.exe\" /window MvCloseProbe Probe";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION app = {};
    ASSERT_TRUE(CreateProcessW(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &app));
    HWND probe = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (probe = FindWindowW(L"MvCloseProbe", L"Probe")); }, 10000));
    SetForegroundWindow(probe);
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == probe; }, 10000));

    HWND taskbar = FindWindowW(L"HHTaskBar", nullptr);
    int bar = BarHeight(), width = GetSystemMetrics(SM_CXSCREEN);
    PostMessageW(taskbar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(width - bar / 2, bar / 2));
    PostMessageW(taskbar, WM_LBUTTONUP, 0, MAKELPARAM(width - bar / 2, bar / 2));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(app.hProcess, 10000));
    TerminateProcess(app.hProcess, 0);
    CloseHandle(app.hThread);
    CloseHandle(app.hProcess);
}
