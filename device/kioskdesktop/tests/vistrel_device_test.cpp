// The kiosk desktop on the simulated device: the real program, started from
// a settings file, looked at from outside as the client and a user would.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "DesktopSession.h"

namespace {

const UINT WM_RELOADSETTINGS = WM_USER + 1000;
const COLORREF TitleStripColour = RGB(0x80, 0x40, 0x20);
const COLORREF ListColour = RGB(0xFF, 0xFF, 0xC0);
const COLORREF LabelBlue = RGB(0, 0, 0xFF);
const COLORREF MailRed = RGB(0xE0, 0x10, 0x10);

std::string App(const char *name, const char *path, const char *iconPath, int hide = 0,
                int bringToFront = 1)
{
    char line[512];
    snprintf(line, sizeof line,
             "    <Application Name=\"%s\" Path=\"%s\" Parameters=\"\" IconPath=\"%s\" "
             "AutoStart=\"0\" HideIcon=\"%d\" Fullscreen=\"0\" LaunchAtResume=\"0\" "
             "BringToFrontOnTap=\"%d\" />\n",
             name, path, iconPath, hide, bringToFront);
    return line;
}

const char TestApp[] = "\\Program Files\\VistrelTest\\vistrelapp.exe";

// Bar off unless the task manager is asked for (battery hidden), so that
// the list reaches the screen's bottom; colours chosen to be told apart on
// the screen.
std::string Look(const char *title, int taskManager = 0)
{
    return std::string("  <Title Text=\"") + title + "\" color=\"16777215\" />\n"
           "  <Bar color=\"2113664\" bordercolor=\"0\" />\n"
           "  <TaskManager Show=\"" + std::to_string(taskManager) + "\" />\n"
           "  <BatteryIndicator Show=\"0\" />\n"
           "  <BackgroundImage Path=\"\" FitToScreen=\"0\" bgcolor=\"12648447\" color=\"16711680\" />\n";
}

std::string SampleSettings(int bringToFront = 1)
{
    return SettingsXml(Look("Kiosk Test") + "  <Applications>\n" +
                       App("Mail", TestApp, "C:\\Users\\admin\\Icons\\mail.png") +
                       App("Library", TestApp, "#\\Program Files\\Vistrel\\Vistrel.exe,-124") +
                       App("Hidden", TestApp, "", 1) +
                       App("Test App", TestApp, "", 0, bringToFront) +
                       App("Missing", "\\Program Files\\Nowhere\\none.exe", "") +
                       "  </Applications>\n",
                       "<AdminInfo ShowUnlockIconOnMainScreen=\"1\" />\n");
}

// The device's DPI as the runner set it up (192 when not told), and the
// sizes that follow from it.
int ExpectedBarHeight()
{
    const char *dpi = getenv("MV_DEVICE_DPI");
    if (dpi) {
        EXPECT_EQ(atoi(dpi), ScreenDpi());
    }
    return ScreenDpi() == 192 ? 52 : 26;
}

class Desktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        CloseRunningDesktop();
        InstallDesktop();
        InstallTestFile("mail.png", L"C:\\Program Files\\Vistrel\\customicons\\mail.png");
        CloseTestApps();
    }
    void TearDown() override
    {
        desktop.Stop();
        CloseTestApps();
    }
    void Start(const std::string &settings)
    {
        WriteSettingsFile(settings);
        ASSERT_TRUE(desktop.Start()) << "the desktop's window did not come up";
    }
    static int CountTestApps()
    {
        int count = 0;
        for (HWND w = nullptr; (w = FindWindowExW(nullptr, w, L"VistrelTestApp", nullptr));)
            ++count;
        return count;
    }
    // Closes the window's program and waits for it to end.
    static void CloseProgramOf(HWND window)
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
        PostMessageW(window, WM_CLOSE, 0, 0);
        WaitForSingleObject(process, 5000);
        CloseHandle(process);
    }
    // A desktop that the device runs already would take this test's start.
    static void CloseRunningDesktop()
    {
        if (HWND running = FindWindowW(L"VISTREL", nullptr))
            CloseProgramOf(running);
    }
    static void CloseTestApps()
    {
        for (HWND w; (w = FindWindowW(L"VistrelTestApp", nullptr));)
            CloseProgramOf(w);
    }
    // A tap on an empty place at the screen's right edge, half way down,
    // brings the desktop to the front as a user would; the test's own
    // foreground call may be refused while another program is in front.
    // (The shell's bars lie along the top and the bottom.)
    void BringDesktopToFront()
    {
        ClickAt({GetSystemMetrics(SM_CXSCREEN) - 3, GetSystemMetrics(SM_CYSCREEN) / 2});
        EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == desktop.Window; }, 3000));
        SendMessageW(desktop.Window, WM_NULL, 0, 0);
    }
    POINT ItemCentre(int item)
    {
        RECT r = desktop.ItemRect(item, LVIR_ICON);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    DesktopProcess desktop;
};

TEST_F(Desktop, StartsFullScreenWithTitleStripAndIcons)
{
    ClientWindow client;
    Start(SampleSettings());
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int bar = ExpectedBarHeight();

    // Shown and activated at start, as on the device: full screen, the
    // focus on the list.
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == desktop.Window; }, 3000));
    // The focus is set at the end of the activation, after the window is
    // in front.
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof gui;
    WaitFor([&] {
        GetGUIThreadInfo(GetWindowThreadProcessId(desktop.Window, nullptr), &gui);
        return gui.hwndFocus == desktop.List;
    }, 3000);
    EXPECT_EQ(desktop.List, gui.hwndFocus);

    wchar_t text[32] = {};
    GetWindowTextW(desktop.Window, text, 32);
    EXPECT_STREQ(L" ", text);
    EXPECT_FALSE(GetWindowLongW(desktop.Window, GWL_STYLE) & WS_CAPTION);
    RECT window;
    GetWindowRect(desktop.Window, &window);
    EXPECT_EQ(0, window.left);
    EXPECT_EQ(0, window.top);
    EXPECT_EQ(screenWidth, window.right);
    EXPECT_EQ(screenHeight, window.bottom);

    // The list starts below the strip and reaches the bottom (no bar).
    RECT list;
    GetWindowRect(desktop.List, &list);
    EXPECT_EQ(bar, list.top);
    EXPECT_EQ(screenHeight, list.bottom);
    EXPECT_EQ(screenWidth, list.right);

    std::vector<std::wstring> expected = {L"Mail", L"Library", L"Test App", L"Missing", L"Unlock"};
    EXPECT_EQ(expected, desktop.ItemTexts());

    ASSERT_TRUE(WaitFor([&] { return client.Messages.size() >= 1; }, 3000));
    EXPECT_EQ(std::vector<UINT>{RegisterWindowMessageW(L"KIOSKDESKTOP_STARTED")}, client.Messages);

    // Strip colour left of the text, and the list's colour below the icons.
    EXPECT_TRUE(ScreenShows(4, bar / 2, TitleStripColour));
    EXPECT_TRUE(ScreenShows(screenWidth / 2, screenHeight - 4, ListColour));

    // The custom icon found in "customicons" by its file name is a red
    // square of the DPI's icon size; the library icon, taken by its
    // resource id (a negative index), is the same image as Unlock's, and
    // not a blank one.
    int iconEdge = ScreenDpi() == 192 ? 64 : 32;
    int red = CountColour(desktop.ItemRect(0, LVIR_ICON), MailRed);
    EXPECT_GE(red, iconEdge * iconEdge * 9 / 10);
    EXPECT_LE(red, iconEdge * iconEdge);
    EXPECT_EQ(0, CountColour(desktop.ItemRect(2, LVIR_ICON), MailRed));
    RECT library = desktop.ItemRect(1, LVIR_ICON), unlock = desktop.ItemRect(4, LVIR_ICON);
    EXPECT_GT((library.right - library.left) * (library.bottom - library.top) -
                  CountColour(library, ListColour),
              iconEdge * iconEdge / 4)
        << "the library icon is drawn";
    int differing = 0;
    for (int y = 0; y < library.bottom - library.top; ++y)
        for (int x = 0; x < library.right - library.left; ++x)
            differing += ScreenPixel(library.left + x, library.top + y) !=
                         ScreenPixel(unlock.left + x, unlock.top + y);
    EXPECT_EQ(0, differing);
    EXPECT_GT(CountColour(desktop.ItemRect(3, LVIR_LABEL), LabelBlue), 10);
}

// With the bar on, the list ends one bar height above the bottom and the
// bar is painted below it in the bar colour.
TEST_F(Desktop, BarBelowTheList)
{
    Start(SettingsXml(Look("Kiosk Test", 1)));
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int bar = ExpectedBarHeight();
    RECT list;
    GetWindowRect(desktop.List, &list);
    EXPECT_EQ(bar, list.top);
    EXPECT_EQ(screenHeight - bar, list.bottom);
    EXPECT_TRUE(ScreenShows(screenWidth - 4, screenHeight - bar / 2, TitleStripColour));
}

TEST_F(Desktop, ReloadRebuildsTheIconsFromTheFile)
{
    Start(SampleSettings());
    WriteSettingsFile(SettingsXml(Look("") + "  <Applications>\n" + App("Only", TestApp, "") +
                                  "  </Applications>\n",
                                  "<AdminInfo ShowUnlockIconOnMainScreen=\"0\" />\n"));
    SendMessageW(desktop.Window, WM_RELOADSETTINGS, 0, 0);
    EXPECT_EQ(std::vector<std::wstring>{L"Only"}, desktop.ItemTexts());
    // A reload does not move the list, even when the title goes.
    RECT list;
    GetWindowRect(desktop.List, &list);
    EXPECT_EQ(ExpectedBarHeight(), list.top);
}

// The background image (green, with a blue lower right quarter) lies at
// its own size at the list's top left, or is stretched over the list.
TEST_F(Desktop, BackgroundImageAtItsSizeOrFitted)
{
    const COLORREF green = RGB(0x10, 0xA0, 0x10), blue = RGB(0x10, 0x10, 0xE0);
    InstallTestFile("background.png", L"C:\\windows\\kd_bkimagefile");
    for (int fit = 0; fit <= 1; ++fit) {
        char background[160];
        snprintf(background, sizeof background,
                 "  <BackgroundImage Path=\"C:\\bg.png\" FitToScreen=\"%d\" "
                 "bgcolor=\"12648447\" color=\"0\" />\n", fit);
        Start(SettingsXml(std::string("  <Title Text=\"\" color=\"0\" />\n") + background +
                          "  <TaskManager Show=\"0\" />\n  <BatteryIndicator Show=\"0\" />\n",
                          "<AdminInfo ShowUnlockIconOnMainScreen=\"0\" />\n"));
        // Without a title the list starts at the top.
        RECT list;
        GetWindowRect(desktop.List, &list);
        EXPECT_EQ(0, list.top);
        // The image is 240 x 160, the screen at least that wide.
        struct { int x, y; COLORREF natural, fitted; } points[] = {
            {10, list.top + 10, green, green},
            {200, list.top + 150, blue, green},
            {10, list.top + 200, ListColour, green},
            {list.right - 5, list.bottom - 5, ListColour, blue},
        };
        for (const auto &p : points) {
            EXPECT_TRUE(ScreenShows(p.x, p.y, fit ? p.fitted : p.natural))
                << "fit " << fit << " at " << p.x << "," << p.y << ": " << std::hex
                << ScreenPixel(p.x, p.y);
        }
        desktop.Stop();
    }
}

TEST_F(Desktop, FifthEmptyTapWithinOneActivationAsksForLogon)
{
    Start(SampleSettings());
    AdminLogonEvent logon;
    HWND w = desktop.Window;
    auto tapStrip = [&] { SendMessageW(w, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5)); };
    auto exitKiosk = [&] { SendMessageW(w, WM_COMMAND, 40004, 0); };
    auto reactivate = [&] {
        SendMessageW(w, WM_ACTIVATE, WA_INACTIVE, 0);
        SendMessageW(w, WM_ACTIVATE, WA_ACTIVE, 0);
    };
    // Each step, and whether the logon was asked for after it.
    struct Step { std::function<void()> action; bool logon; } steps[] = {
        {tapStrip, false}, {tapStrip, false}, {tapStrip, false}, {tapStrip, false},
        {reactivate, false}, {tapStrip, false},  // the count started again
        {tapStrip, false}, {tapStrip, false}, {tapStrip, false}, {tapStrip, true},
        {exitKiosk, false}, {exitKiosk, false}, {exitKiosk, false}, {exitKiosk, false},
        {exitKiosk, true},
    };
    int row = 0;
    for (const Step &step : steps) {
        step.action();
        EXPECT_EQ(step.logon, logon.Taken()) << "step " << row;
        ++row;
    }
}

TEST_F(Desktop, UnlockItemAsksForLogonAtOnce)
{
    Start(SampleSettings());
    AdminLogonEvent logon;
    desktop.SelectOnly(4);
    SendMessageW(desktop.List, WM_CHAR, VK_RETURN, 0);
    EXPECT_TRUE(logon.Taken());
}

TEST_F(Desktop, TapStartsTheProgramOrBringsItToTheFront)
{
    Start(SampleSettings(1));
    BringDesktopToFront();
    ClickAt(ItemCentre(2));
    ASSERT_TRUE(WaitFor([] { return CountTestApps() == 1; }, 5000));
    HWND app = FindWindowW(L"VistrelTestApp", nullptr);
    // The new program's own activation settles first (the display's focus
    // events come late), or it would come after ours.
    EXPECT_EQ(app, SteadyForeground(5000, app));

    BringDesktopToFront();
    // A few pixels off the first tap, or the two would make a double tap.
    POINT again = ItemCentre(2);
    again.x += 8;
    again.y += 8;
    ClickAt(again);
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == app; }, 3000));
    EXPECT_EQ(1, CountTestApps());
}

TEST_F(Desktop, TapStartsARunningProgramAgainWithoutBringToFront)
{
    Start(SampleSettings(0));
    desktop.SelectOnly(2);
    SendMessageW(desktop.List, WM_CHAR, VK_RETURN, 0);
    ASSERT_TRUE(WaitFor([] { return CountTestApps() == 1; }, 5000));
    SendMessageW(desktop.List, WM_CHAR, VK_RETURN, 0);
    EXPECT_TRUE(WaitFor([] { return CountTestApps() == 2; }, 5000));
}

// A path that names no program file, whether nothing or a folder lies
// there, is refused with the launch error.
TEST_F(Desktop, AnythingButAProgramFileShowsTheLaunchError)
{
    Start(SettingsXml(Look("") + "  <Applications>\n" +
                      App("Missing", "\\Program Files\\Nowhere\\none.exe", "") +
                      App("Folder", "\\Program Files\\VistrelTest", "") +
                      App("Folder with its backslash", "\\windows\\", "", 0, 0) +
                      "  </Applications>\n"));
    const char *names[] = {"missing file", "folder", "folder with its backslash"};
    for (int item = 0; item < 3; ++item) {
        desktop.SelectOnly(item);
        PostMessageW(desktop.List, WM_CHAR, VK_RETURN, 0);
        HWND box = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (box = FindWindowW(L"#32770", L"Error")) != nullptr; }, 5000))
            << names[item];
        wchar_t text[128] = {};
        GetDlgItemTextW(box, 0xFFFF, text, 128);
        EXPECT_STREQ(L"Error in launching program. Enter correct path and try again.", text)
            << names[item];
        EXPECT_EQ(desktop.Window, GetWindow(box, GW_OWNER)) << names[item];
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }, 5000)) << "OK closes the message";
        EXPECT_TRUE(IsWindow(desktop.Window));
    }
}

TEST_F(Desktop, SecondStartBringsTheFirstToFrontAndEnds)
{
    Start(SampleSettings());
    // Another program in front, so that only the second start can bring
    // the desktop forward.
    PROCESS_INFORMATION other = {};
    STARTUPINFOW otherStartup = {};
    otherStartup.cb = sizeof otherStartup;
    ASSERT_TRUE(CreateProcessW(TestAppProgram, nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                               L"C:\\", &otherStartup, &other));
    CloseHandle(other.hThread);
    CloseHandle(other.hProcess);
    HWND app = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (app = FindWindowW(L"VistrelTestApp", nullptr)) != nullptr; },
                        5000));
    ASSERT_EQ(app, SteadyForeground(5000, app)) << "the other program is in front";

    DesktopProcess second;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"Vistrel.exe";
    ASSERT_TRUE(CreateProcessW(DesktopProgram, &commandLine[0], nullptr, nullptr, FALSE, 0,
                               nullptr, L"C:\\", &startup, &second.Info));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(second.Info.hProcess, 10000));
    DWORD code = 1;
    GetExitCodeProcess(second.Info.hProcess, &code);
    EXPECT_EQ(0u, code);
    EXPECT_TRUE(IsWindow(desktop.Window));
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == desktop.Window; }, 3000))
        << "the first desktop came to the front";
}

// Accelerators act on keys addressed to the main window itself.
TEST_F(Desktop, CtrlAShowsAboutAndCtrlQEndsWhileTheWindowHasTheFocus)
{
    Start(SampleSettings());
    DWORD desktopThread = GetWindowThreadProcessId(desktop.Window, nullptr);
    AttachThreadInput(GetCurrentThreadId(), desktopThread, TRUE);
    BringDesktopToFront();

    SetFocus(desktop.List);
    PressKeys({VK_CONTROL, 'Q'});
    // A key the list acts on, typed after: once the list has moved its
    // focus, the keys before it have been read too, and did not reach the
    // window that Ctrl+Q below is meant for.
    LRESULT focused = SendMessageW(desktop.List, LVM_GETNEXTITEM, -1, LVNI_FOCUSED);
    PressKeys({VK_RIGHT});
    EXPECT_TRUE(WaitFor([&] {
        return SendMessageW(desktop.List, LVM_GETNEXTITEM, -1, LVNI_FOCUSED) != focused;
    }, 5000));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(desktop.Info.hProcess, 500));

    SetFocus(desktop.Window);
    PressKeys({VK_CONTROL, 'A'});
    // The dialog's window exists before its controls do: wait for the text.
    HWND about = nullptr;
    EXPECT_TRUE(WaitFor([&] {
        about = FindWindowW(L"#32770", nullptr);
        return about && GetWindow(about, GW_OWNER) == desktop.Window &&
               FindWindowExW(about, nullptr, L"Static", L"Vistrel Version 1.0");
    }, 5000)) << "the About box with its version text";
    ASSERT_NE(nullptr, about);
    SendMessageW(about, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(about); }, 3000));

    SetFocus(desktop.Window);
    PressKeys({VK_CONTROL, 'Q'});
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(desktop.Info.hProcess, 5000));
    AttachThreadInput(GetCurrentThreadId(), desktopThread, FALSE);
}

TEST(DesktopProgram, CarriesItsVersion)
{
    InstallDesktop();
    DWORD size = GetFileVersionInfoSizeW(DesktopProgram, nullptr);
    ASSERT_GT(size, 0u);
    std::vector<char> data(size);
    ASSERT_TRUE(GetFileVersionInfoW(DesktopProgram, 0, size, data.data()));
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
    EXPECT_EQ(0x00010000u, fixed->dwFileVersionMS);
    EXPECT_EQ(0u, fixed->dwFileVersionLS);
    EXPECT_EQ(0x00010000u, fixed->dwProductVersionMS);
    EXPECT_EQ(0u, fixed->dwProductVersionLS);
    wchar_t *description = nullptr;
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\StringFileInfo\\040904B0\\FileDescription",
                               reinterpret_cast<void **>(&description), &length));
    EXPECT_STREQ(L"Vistrel", description);
}

} // namespace
