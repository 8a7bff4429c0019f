// The indicator bar of the real kiosk desktop on the simulated device: what
// the screen shows as the device's battery changes, and what a tap on the
// bar opens.
#include <windows.h>
#include <ce/msgqueue.h>
#include <ce/power.h>

#include "../IndicatorResources.h"
#include "DesktopSession.h"
#include "HelperProcess.h"

#include <SimState.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const COLORREF BarColour = RGB(0x20, 0x40, 0x80);
const COLORREF TitleColour = RGB(0xFF, 0xFF, 0x00);

// Task manager, battery, WiFi and the clock in the bar, under a title strip
// (whose colours the clock text takes).
std::string BarSettings()
{
    return SettingsXml("  <Title Text=\"Bar Test\" color=\"65535\" />\n"
                       "  <Bar color=\"8404000\" bordercolor=\"0\" />\n"
                       "  <TaskManager Show=\"1\" />\n  <BatteryIndicator Show=\"1\" />\n"
                       "  <WiFiSignalStatus Show=\"1\" />\n"
                       "  <Date Show=\"1\" />\n  <Time Show=\"1\" />\n");
}

int BarHeight()
{
    return ScreenDpi() == 192 ? 52 : 26;
}

// The bar's slot index on the screen of the desktop's window.
RECT SlotOnScreen(HWND window, int index, int units = 1)
{
    RECT w;
    GetWindowRect(window, &w);
    int h = BarHeight();
    int left = w.left + 1 + index * (h + 1);
    return RECT{left, w.bottom - h, left + units * h, w.bottom};
}

// Whether the screen shows icon id of the desktop's program in rect (rows
// clear of the bar's border lines; 16-bit colours compared with a tolerance).
bool ScreenShowsIcon(const RECT& rect, int id)
{
    HMODULE program = LoadLibraryExW(DesktopProgram, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    int h = rect.bottom - rect.top;
    HICON icon = static_cast<HICON>(LoadImageW(program, MAKEINTRESOURCEW(id), IMAGE_ICON, h, h, 0));
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, h, h);
    HGDIOBJ old = SelectObject(memory, bitmap);
    HBRUSH brush = CreateSolidBrush(BarColour);
    RECT all = {0, 0, h, h};
    FillRect(memory, &all, brush);
    DrawIconEx(memory, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    int compared = 0, alike = 0;
    for (int y = 3; y < h - 3; ++y)
        for (int x = 0; x < h; ++x, ++compared)
            alike += NearColour(GetPixel(memory, x, y), GetPixel(screen, rect.left + x, rect.top + y));
    SelectObject(memory, old);
    DeleteObject(brush);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DestroyIcon(icon);
    FreeLibrary(program);
    return icon && alike * 100 >= compared * 97;
}

POINT Centre(const RECT& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

struct FoundDialog {
    DWORD ProcessId;
    HWND Dialog;
};

BOOL CALLBACK FindDialogOf(HWND hwnd, LPARAM param)
{
    FoundDialog* found = reinterpret_cast<FoundDialog*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    WCHAR cls[16] = {};
    GetClassNameW(hwnd, cls, ARRAYSIZE(cls));
    if (pid == found->ProcessId && IsWindowVisible(hwnd) && lstrcmpW(cls, L"#32770") == 0) {
        found->Dialog = hwnd;
        return FALSE;
    }
    return TRUE;
}

std::wstring DialogText(HWND dlg, int id)
{
    WCHAR text[64] = {};
    GetDlgItemTextW(dlg, id, text, ARRAYSIZE(text));
    return text;
}

class Bar : public testing::Test {
protected:
    void SetUp() override
    {
        simstate::SetBattery({100, BATTERY_FLAG_HIGH, BATTERY_CHEMISTRY_LION, AC_LINE_OFFLINE});
        InstallDesktop();
        WriteSettingsFile(BarSettings());
        ASSERT_TRUE(desktop.Start());
        // Other programs' windows may come and go on the device's screen.
        SetForegroundWindow(desktop.Window);
        ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == desktop.Window; }, 3000));
        // Taps are hit-tested against the bar as last painted.
        ASSERT_TRUE(WaitFor([&] {
            return ScreenShowsIcon(SlotOnScreen(desktop.Window, 0), IDI_TASKMANAGER);
        }, 3000)) << "the bar is painted with the task manager first";
    }
    void TearDown() override
    {
        desktop.Stop();
        simstate::SetBattery({100, BATTERY_FLAG_HIGH, BATTERY_CHEMISTRY_LION, AC_LINE_OFFLINE});
    }
    HWND OpenedDialog()
    {
        FoundDialog found = {desktop.Info.dwProcessId, nullptr};
        WaitFor([&] {
            EnumWindows(FindDialogOf, reinterpret_cast<LPARAM>(&found));
            return found.Dialog != nullptr;
        }, 3000);
        return found.Dialog;
    }
    DesktopProcess desktop;
};

TEST_F(Bar, ShowsTheBatteryLevelWithinASecondOfAChange)
{
    RECT battery = SlotOnScreen(desktop.Window, 1);
    struct Step { simstate::Battery battery; int icon; };
    const Step steps[] = {
        {{43, 0, BATTERY_CHEMISTRY_LION, AC_LINE_OFFLINE}, IDI_BATTERY_MEDIUM},
        {{43, BATTERY_FLAG_CHARGING, BATTERY_CHEMISTRY_LION, AC_LINE_ONLINE}, IDI_BATTERY_EXTERNAL},
        {{90, 0, BATTERY_CHEMISTRY_LION, AC_LINE_OFFLINE}, IDI_BATTERY_FULL},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(simstate::SetBattery(step.battery));
        EXPECT_TRUE(WaitFor([&] { return ScreenShowsIcon(battery, step.icon); }, 1000))
            << int(step.battery.percent) << "% on line " << int(step.battery.acLine);
    }
}

// A program that made the power queue before the desktop, with larger
// messages than the desktop asks for, and can write one of them.
class BarOnAQueueMadeFirst : public Bar {
protected:
    void SetUp() override
    {
        MSGQUEUEOPTIONS options = {sizeof options, 0, 32, 8192, FALSE};
        queue = CreateMsgQueue(L"MVPowerNotificationMsgQueue", &options);
        ASSERT_NE(nullptr, queue);
        Bar::SetUp();
    }
    void TearDown() override
    {
        Bar::TearDown();
        if (queue)
            CloseMsgQueue(queue);
    }
    HANDLE queue = nullptr;
};

// A message of that size is read off the queue: the desktop does not spin
// on it, and the battery level still reaches the screen.
TEST_F(BarOnAQueueMadeFirst, ALargerMessageLeavesTheWatcherIdleAndTheLevelShown)
{
    std::vector<BYTE> message(5000, 0x5A);
    ASSERT_TRUE(WriteMsgQueue(queue, message.data(), DWORD(message.size()), 0, 0));
    EXPECT_TRUE(WaitFor([&] {
        MSGQUEUEINFO info = {};
        info.dwSize = sizeof info;
        return GetMsgQueueInfo(queue, &info) && info.dwCurrentMessages == 0;
    }, 2000)) << "taken off the queue";
    // Over 2 s an idle desktop uses a few milliseconds; one that spins on
    // the queue, most of them.
    const ULONGLONG boundMs = 300;
    ULONGLONG before = ThreadsProcessorTime(desktop.Info.dwProcessId);
    auto usedMs = [&] {
        ULONGLONG now = ThreadsProcessorTime(desktop.Info.dwProcessId);
        return now > before ? (now - before) / 10000 : 0;
    };
    WaitFor([&] { return usedMs() > boundMs; }, 2000);
    EXPECT_LE(usedMs(), boundMs) << "ms of processor time in 2 s";

    ASSERT_TRUE(simstate::SetBattery({43, 0, BATTERY_CHEMISTRY_LION, AC_LINE_OFFLINE}));
    EXPECT_TRUE(WaitFor([&] { return ScreenShowsIcon(SlotOnScreen(desktop.Window, 1),
                                                     IDI_BATTERY_MEDIUM); }, 1000));
}

TEST_F(Bar, ClockTextIsDrawnInTheTitleColour)
{
    RECT clock = SlotOnScreen(desktop.Window, 3, 4);
    EXPECT_TRUE(WaitFor([&] { return CountColour(clock, TitleColour) > 20; }, 1000));
}

TEST_F(Bar, TapOnTheBatteryOpensItsDialog)
{
    ASSERT_TRUE(simstate::SetBattery({43, 0, BATTERY_CHEMISTRY_NIMH, AC_LINE_OFFLINE}));
    ClickAt(Centre(SlotOnScreen(desktop.Window, 1)));
    HWND dlg = OpenedDialog();
    ASSERT_TRUE(dlg) << "no battery dialog";
    EXPECT_EQ(L"Nickel Metal Hydride", DialogText(dlg, IDC_BATTERY_CHEMISTRY));
    EXPECT_EQ(L"43%", DialogText(dlg, IDC_BATTERY_PERCENT));
    RECT r;
    GetWindowRect(dlg, &r);
    RECT screen;
    GetWindowRect(desktop.Window, &screen);
    EXPECT_EQ(screen.right - screen.left, r.right - r.left) << "full screen";
    PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(dlg); }, 3000));
}

}
