// The kiosk desktop's window in this process (DesktopInProcess.h), where the
// program itself decides: whether the settings make a bar and its threads,
// which taps count towards the admin logon, what it does without its icon
// list, which close ends it, and which icon a program file gives. No image
// is loaded here: the imaging factory is the test's own, which counts.
#include <gtest/gtest.h>

#include <ce/ce.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "AdminLogon.h"
#include "AppIcon.h"
#include "Background.h"
#include "Desktop.h"
#include "DesktopInProcess.h"
#include "DesktopLayout.h"
#include "DeviceSettings.h"
#include "Imaging.h"
#include "KioskMessages.h"
#include "DesktopSession.h"
#include "indicators/IndicatorSlots.h"
#include "indicators/core/BarGeometry.h"
#include "indicators/tests/TestWindows.h"

// The imaging factory in place of the platform's, for this test program:
// it records each image asked for and makes none.
std::vector<std::wstring> g_ImagesAsked;

namespace {

struct RecordingFactory : IImagingFactory {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void **object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateImageFromFile(const WCHAR *path, IImage **image) override
    {
        g_ImagesAsked.push_back(path);
        *image = nullptr;
        return E_FAIL;
    }
};

} // namespace

HRESULT CreateImagingFactory(IImagingFactory **factory)
{
    static RecordingFactory recording;
    *factory = &recording;
    return S_OK;
}

namespace {

std::string Show(const char *element, int show)
{
    return std::string("  <") + element + " Show=\"" + std::to_string(show) + "\" />\n";
}

// Settings with the given indicators on and everything else in the bar off.
struct Indicators {
    int TaskManager, Battery, WiFi, Date, Time, PhoneSignal;
};

std::string IndicatorSettings(const Indicators &on, const std::string &mainExtra = "")
{
    return SettingsXml("  <Title Text=\"\" color=\"0\" />\n" + Show("TaskManager", on.TaskManager) +
                           Show("BatteryIndicator", on.Battery) + Show("WiFiSignalStatus", on.WiFi) +
                           Show("Date", on.Date) + Show("Time", on.Time) + mainExtra,
                       "<PhoneSupport Enable=\"0\" ShowSignalStrengthIndicator=\"" +
                           std::to_string(on.PhoneSignal) + "\" />\n"
                           "<ToolBox VolumeControl=\"0\" AlignScreen=\"0\" NetworkInformation=\"0\" "
                           "ShowIconOnMainScreen=\"0\" />\n");
}

// The bar's rectangle in the window, where it paints.
RECT PaintedBar(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    LockIndicators();
    RECT bar = g_BarRect;
    UnlockIndicators();
    return bar;
}

std::string Describe(const RECT &r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// Only date and time, or only the phone signal switch, make no indicator
// threads; the first makes no bar at all, the second an empty one.
TEST(DesktopWindow, IndicatorsRunOnlyWhenTheSettingsMakeABar)
{
    InstallDesktop();
    struct Case {
        const char *name;
        Indicators on;
        bool bar;
        int slots, threads;
    } cases[] = {
        {"date and time only", {0, 0, 0, 1, 1, 0}, false, 0, 0},
        {"time only", {0, 0, 0, 0, 1, 0}, false, 0, 0},
        {"WiFi only", {0, 0, 1, 0, 0, 0}, false, 0, 0},
        {"phone signal only", {0, 0, 0, 0, 0, 1}, true, 0, 0},
        {"battery and time", {0, 1, 0, 0, 1, 0}, true, 2, 2},
    };
    for (const Case &c : cases) {
        WriteSettingsFile(IndicatorSettings(c.on));
        const int baseline = ThreadCount();
        HWND window = CreateDesktopWindow();
        ASSERT_NE(nullptr, window) << c.name;
        EXPECT_EQ(c.bar, g_BarOn != 0) << c.name;
        EXPECT_EQ(c.slots, g_IndicatorCount) << c.name;
        EXPECT_EQ(baseline + c.threads, ThreadCount()) << c.name;
        RECT list;
        GetWindowRect(g_hIconList, &list);
        EXPECT_EQ(g_ScreenHeight - (c.bar ? g_BarHeight : 0), list.bottom) << c.name;
        DestroyWindow(window);
        EXPECT_TRUE(PumpUntil([&] { return ThreadCount() == baseline; }, 1000)) << c.name;
    }
}

// Refuses, on this thread and while it lives, what a CBT hook can refuse
// and the predicate names.
class CbtRefusal {
public:
    typedef bool (*Refused)(int code, LPARAM lParam);
    explicit CbtRefusal(Refused refused)
    {
        refused_ = refused;
        hook_ = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
    }
    ~CbtRefusal() { UnhookWindowsHookEx(hook_); }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code >= 0 && refused_(code, lParam))
            return 1;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static Refused refused_;
    HHOOK hook_;
};
CbtRefusal::Refused CbtRefusal::refused_;

bool IsListViewCreation(int code, LPARAM lParam)
{
    if (code != HCBT_CREATEWND)
        return false;
    const CREATESTRUCTW *create = reinterpret_cast<CBT_CREATEWNDW *>(lParam)->lpcs;
    return !IS_INTRESOURCE(create->lpszClass) && lstrcmpiW(create->lpszClass, WC_LISTVIEWW) == 0;
}

// No window changes activation, so no WM_ACTIVATE restarts the admin-tap
// count.
bool IsActivation(int code, LPARAM)
{
    return code == HCBT_ACTIVATE;
}

// Ends the dialog that a tap opened (a modal loop on this thread), from a
// timer of the thread.
void CALLBACK EndOpenedDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = FindWindowW(L"#32770", nullptr);
    if (dialog && GetWindow(dialog, GW_OWNER) == g_hMainWnd) {
        KillTimer(nullptr, timer);
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    }
}

// A tap on an indicator, even one that does nothing or opens a dialog, is
// taken by the bar: four taps on an empty place, the indicator's tap, and
// no logon yet; the fifth empty-place tap then asks for it. No activation
// changes meanwhile (the battery's dialog would restart the count and hide
// a counted tap), so the last tap shows that the four before still count.
TEST(DesktopWindow, TapsOnIndicatorsAreNoAdminTaps)
{
    InstallDesktop();
    WriteSettingsFile(IndicatorSettings({0, 1, 1, 1, 1, 0}));
    HWND window = CreateDesktopWindow();
    ASSERT_NE(nullptr, window);
    const RECT bar = PaintedBar(window);
    int units[MaxIndicators];
    for (int i = 0; i < g_IndicatorCount; ++i)
        units[i] = g_Indicators[i].Units;
    const BarBox box = {bar.left, bar.top, g_BarHeight};
    // The tap is read before the next (a dialog that it opens runs and ends
    // inside its handling).
    auto tapAt = [&](int x) {
        SendMessageW(window, WM_LBUTTONDOWN, 0, MAKELPARAM(x, bar.top + g_BarHeight / 2));
    };
    // Right of the last slot, the bar is an empty place.
    const int last = g_IndicatorCount - 1;
    const int empty = SlotLeft(box, units, last) + units[last] * g_BarHeight + 10;
    ASSERT_LT(empty, bar.right);
    AdminLogonEvent logon;

    struct Case {
        const char *name;
        int slot;
    } cases[] = {{"battery", 0}, {"WiFi", 1}, {"date and time", 2}};
    for (const Case &c : cases) {
        CbtRefusal still(IsActivation);
        ResetAdminTaps();
        logon.Taken();
        for (int i = 0; i < 4; ++i)
            tapAt(empty);
        UINT_PTR timer = SetTimer(nullptr, 0, 50, EndOpenedDialog);
        tapAt(SlotLeft(box, units, c.slot) + g_BarHeight / 2);
        KillTimer(nullptr, timer);
        EXPECT_FALSE(logon.Taken()) << c.name << ": the indicator's tap is no admin tap";
        tapAt(empty);
        EXPECT_TRUE(logon.Taken()) << c.name << ": the fifth empty-place tap asks for the logon";
    }
    DestroyWindow(window);
}

// Without its icon list the desktop still paints the bar at the bottom, and
// a background it cannot show is never asked for: not at creation, not at a
// reload, not when the screen turns.
TEST(DesktopWindow, WithoutItsIconListTheBarStaysBelowAndNoBackgroundIsLoaded)
{
    InstallDesktop();
    WriteSettingsFile(IndicatorSettings(
        {1, 0, 0, 0, 0, 0},
        "  <BackgroundImage Path=\"C:\\bg.png\" FitToScreen=\"1\" bgcolor=\"0\" color=\"0\" />\n"));
    g_ImagesAsked.clear();
    {
        CbtRefusal noList(IsListViewCreation);
        HWND window = CreateDesktopWindow();
        ASSERT_NE(nullptr, window);
        ASSERT_EQ(nullptr, g_hIconList);
        ASSERT_TRUE(g_BackgroundOn);

        RECT client;
        GetClientRect(window, &client);
        const RECT expected = {0, client.bottom - g_BarHeight, client.right, client.bottom};
        EXPECT_EQ(Describe(expected), Describe(PaintedBar(window)));

        SendMessageW(window, WM_RELOADSETTINGS, 0, 0);
        SendMessageW(window, WM_SETTINGCHANGE, SETTINGCHANGE_RESET, 0);
        EXPECT_EQ(0u, g_ImagesAsked.size()) << "images asked for";
        DestroyWindow(window);
    }
    // The count sees a load when there is one.
    DeleteObject(LoadImageFile(L"\\windows\\kd_bkimagefile", 0, 0));
    ASSERT_EQ(1u, g_ImagesAsked.size());
    EXPECT_EQ(L"\\windows\\kd_bkimagefile", g_ImagesAsked[0]);
}

// The system's close (Alt+F4, wherever the focus is) leaves the desktop
// open; the client's WM_CLOSE still ends it.
TEST(DesktopWindow, TheSystemCloseLeavesTheDesktopOpen)
{
    InstallDesktop();
    WriteSettingsFile(IndicatorSettings({1, 0, 0, 0, 0, 0}));
    HWND window = CreateDesktopWindow();
    ASSERT_NE(nullptr, window);
    ASSERT_NE(nullptr, g_hIconList);
    const LPARAM altHeld = 1 << 29;
    struct Case {
        const char *name;
        HWND to;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        {"Alt+F4 on the icon list", g_hIconList, WM_SYSKEYDOWN, VK_F4, altHeld},
        {"Alt+F4 on the window", window, WM_SYSKEYDOWN, VK_F4, altHeld},
        {"the close command", window, WM_SYSCOMMAND, SC_CLOSE, 0},
    };
    for (const Case &c : cases) {
        SendMessageW(c.to, c.msg, c.wParam, c.lParam);
        // The key's close comes as a posted command: read what is queued.
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        EXPECT_TRUE(IsWindow(window)) << c.name;
    }
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window)) << "WM_CLOSE ends it";
}

// A program's own icon is taken from its first icon group, whether that is
// named by a number (the desktop's) or by a string (the test application's).
TEST(DesktopWindow, AProgramsOwnIconWhateverItsGroupIsNamed)
{
    InstallDesktop();
    g_hInst = GetModuleHandleW(nullptr);
    g_IconSize = IconSizeForDpi(ScreenDpi());
    struct Case {
        const char *name;
        const wchar_t *path;
        COLORREF colour;
    } cases[] = {
        {"numbered group", DesktopProgram, RGB(0x3A, 0x6E, 0xA5)},
        {"named group", TestAppProgram, RGB(0x20, 0xC0, 0x40)},
    };
    for (const Case &c : cases) {
        HIMAGELIST images = ImageList_Create(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                                             ILC_MASK | ILC_COLOR32, 1, 1);
        AppEntry app;
        CopyText16(app.Path, c.path);
        AddAppIcon(images, app);
        ASSERT_EQ(1, ImageList_GetImageCount(images)) << c.name;
        std::vector<DWORD> pixels = ImageListPixels(images, 0);
        EXPECT_GT(CountNear(pixels, c.colour), int(pixels.size()) / 4) << c.name;
        ImageList_Destroy(images);
    }
}

} // namespace
