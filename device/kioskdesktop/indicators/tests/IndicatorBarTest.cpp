// The indicator bar in a host window under Wine: which threads run, what
// the battery, WiFi and clock slots show as the simulated device changes,
// and how the threads end.
#include <ce/ce.h>

#include "HelperProcess.h"
#include "TestWindows.h"

#include "../IndicatorBar.h"
#include "../IndicatorResources.h"
#include "../IndicatorSlots.h"
#include "../TimeChangeNotification.h"
#include "../core/BarGeometry.h"
#include "../core/ClockText.h"
#include "../../Desktop.h"

#include <DeviceSettings.h>
#include <SimState.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::wstring TimeChangeApplication = std::wstring(NAMED_EVENT_PREFIX) + TIMECHANGE_EVENT_NAME;

struct Switches {
    int TaskManager, Battery, WiFi, Date, Time, Volume;
};

void UseSettings(const Switches& s)
{
    SetSettingsDefaults(g_DeviceSettings);
    MainSettings& main = g_DeviceSettings.Main;
    main.TaskManager = s.TaskManager;
    main.BatteryIndicator = s.Battery;
    main.ShowWiFi = s.WiFi;
    main.ShowDate = s.Date;
    main.ShowTime = s.Time;
    g_DeviceSettings.ToolBox.VolumeControl = s.Volume;
}

int SlotLeftOf(int index)
{
    int units[MaxIndicators];
    for (int i = 0; i < g_IndicatorCount; ++i)
        units[i] = g_Indicators[i].Units;
    return SlotLeft(BarBox{0, 0, g_BarHeight}, units, index);
}

int TimeChangeRegistrations()
{
    int n = 0;
    for (const simstate::Notification& note : simstate::ListNotifications())
        if (_wcsicmp(note.application.c_str(), TimeChangeApplication.c_str()) == 0)
            ++n;
    return n;
}

std::basic_string<wchar16> SlotText(int index)
{
    LockIndicators();
    std::basic_string<wchar16> text(g_Indicators[index].Text);
    UnlockIndicators();
    return text;
}

std::basic_string<wchar16> ClockTextNow()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar16 text[32];
    FormatClockText({now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond}, true, true, text, 32);
    return text;
}

class IndicatorBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        simstate::SetBattery({100, BATTERY_FLAG_HIGH, BATTERY_CHEMISTRY_LION, AC_LINE_OFFLINE});
        simstate::SetWifiRssi(-60);
        host = CreateBarHost(480, 640);
        baseline = ThreadCount();
    }

    void TearDown() override
    {
        if (started)
            StopIndicators();
        DestroyBarHost(host);
        SetSettingsDefaults(g_DeviceSettings);
    }

    void Start()
    {
        StartIndicators();
        started = true;
        InvalidateRect(host, nullptr, FALSE);
        UpdateWindow(host);
    }

    // Stops the indicators; the milliseconds it took.
    DWORD Stop()
    {
        DWORD start = GetTickCount();
        StopIndicators();
        started = false;
        return GetTickCount() - start;
    }

    HWND host = nullptr;
    int baseline = 0;
    bool started = false;
};

TEST_F(IndicatorBarTest, ThreadsRunOnlyForSwitchedOnIndicators)
{
    struct Case { const char* name; Switches s; int slots; int threads; };
    const Case cases[] = {
        {"task manager and toolbox", {1, 0, 0, 0, 0, 1}, 2, 0},
        {"battery", {0, 1, 0, 0, 0, 0}, 1, 1},
        {"battery, WiFi, date and time", {1, 1, 1, 1, 1, 0}, 4, 3},
    };
    for (const Case& c : cases) {
        UseSettings(c.s);
        Start();
        EXPECT_EQ(c.slots, g_IndicatorCount) << c.name;
        EXPECT_EQ(baseline + c.threads, ThreadCount()) << c.name;
        // Ended by the stop, not by the bar's 3 s wait running out: with room
        // for a busy machine.
        DWORD took = Stop();
        EXPECT_LT(took, 2000u) << c.name;
        EXPECT_EQ(baseline, ThreadCount()) << c.name << ": threads ended";
    }
}

TEST_F(IndicatorBarTest, SlotsAtBothDpiBarHeights)
{
    // 96 DPI: 26-pixel bar units; 192 DPI: 52.
    for (int height : {26, 52}) {
        g_BarHeight = height;
        UseSettings({1, 1, 0, 0, 0, 1});
        Start();
        const int icons[] = {IDI_TASKMANAGER, IDI_BATTERY_EXTERNAL, IDI_TOOLBOX};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(1 + i * (height + 1), SlotLeftOf(i)) << "height " << height;
            EXPECT_TRUE(SlotShowsIcon(SlotLeftOf(i), icons[i])) << "height " << height << " slot " << i;
        }
        Stop();
    }
    g_BarHeight = 26;
}

TEST_F(IndicatorBarTest, BatteryChangeReachesTheSlotWithinASecond)
{
    UseSettings({0, 1, 0, 0, 0, 0});
    Start();
    EXPECT_TRUE(SlotShowsIcon(SlotLeftOf(0), IDI_BATTERY_EXTERNAL)) << "before any power message";

    struct Step { simstate::Battery battery; int icon; };
    const Step steps[] = {
        {{43, 0, BATTERY_CHEMISTRY_LION, AC_LINE_OFFLINE}, IDI_BATTERY_MEDIUM},
        {{43, BATTERY_FLAG_CHARGING, BATTERY_CHEMISTRY_LION, AC_LINE_ONLINE}, IDI_BATTERY_EXTERNAL},
        {{0, 0, BATTERY_CHEMISTRY_LION, AC_LINE_OFFLINE}, IDI_BATTERY_MEDIUM},   // level kept
        {{76, 0, BATTERY_CHEMISTRY_LION, AC_LINE_OFFLINE}, IDI_BATTERY_FULL},
        {{20, 0, BATTERY_CHEMISTRY_LION, AC_LINE_OFFLINE}, IDI_BATTERY_LOW},
    };
    for (const Step& step : steps) {
        HICON before = g_Indicators[0].Icon;
        ASSERT_TRUE(simstate::SetBattery(step.battery));
        EXPECT_TRUE(PumpUntil([&] { return SlotShowsIcon(SlotLeftOf(0), step.icon); }, 1000))
            << int(step.battery.percent) << "% on line " << int(step.battery.acLine);
        ICONINFO info;
        EXPECT_FALSE(GetIconInfo(before, &info)) << "the replaced icon is released";
    }
}

TEST_F(IndicatorBarTest, WiFiSlotShowsTheFirstReadingThenTheRoundsMean)
{
    simstate::SetWifiRssi(-95);
    UseSettings({1, 0, 1, 0, 0, 0});
    Start();
    EXPECT_TRUE(PumpUntil([] { return SlotShowsIcon(SlotLeftOf(1), IDI_WIFI_0); }, 1000))
        << "first reading at once";
    simstate::SetWifiRssi(-71);
    // Three samples 2 s apart make a round.
    EXPECT_TRUE(PumpUntil([] { return SlotShowsIcon(SlotLeftOf(1), IDI_WIFI_0 + 3); }, 7500))
        << "-71 dBm after one round";
}

// The clock's text keeps the parts its slot was made wide for: the settings
// record may change (a reload) or be gone (the program's end) meanwhile.
TEST_F(IndicatorBarTest, ClockShowsTheTimeAndRefreshesOnATimeChange)
{
    UseSettings({0, 1, 0, 1, 1, 0});
    Start();
    ASSERT_TRUE(PumpUntil([] { return SlotText(1) == ClockTextNow(); }, 1000));
    EXPECT_EQ(4, g_Indicators[1].Units);
    EXPECT_EQ(1, TimeChangeRegistrations());

    SetIndicatorText(&g_Indicators[1], L"stale");
    g_DeviceSettings.Main.ShowDate = 0;
    ASSERT_TRUE(simstate::FireEvent(NOTIFICATION_EVENT_TIME_CHANGE) >= 1);
    EXPECT_TRUE(PumpUntil([] { return SlotText(1) == ClockTextNow(); }, 1000))
        << "refreshed on the time change, with the date still";

    Stop();
    EXPECT_EQ(0, TimeChangeRegistrations()) << "cleared when the clock ends";
}

const wchar_t PowerQueueName[] = L"MVPowerNotificationMsgQueue";

// The power queue as another program opens it: any program can, and may
// make it first with messages of its own size.
HANDLE JoinPowerQueue(bool reader, DWORD maxMessage = 4096)
{
    MSGQUEUEOPTIONS options = {sizeof options, 0, 32, maxMessage, reader};
    return CreateMsgQueue(PowerQueueName, &options);
}

DWORD MessagesIn(HANDLE queue)
{
    MSGQUEUEINFO info = {};
    info.dwSize = sizeof info;
    return GetMsgQueueInfo(queue, &info) ? info.dwCurrentMessages : ~0u;
}

// Messages longer than a power message, which another program wrote to the
// queue, are taken off it, up to the largest the queue holds, also when that
// program made the queue before the desktop with larger messages than the
// desktop asks for: the power messages behind them still reach the slot and
// the thread still ends at the stop.
TEST_F(IndicatorBarTest, OversizedMessagesDoNotHoldTheQueue)
{
    const struct {
        const char* name;
        DWORD madeFirstWith;  // 0: the desktop makes the queue
        std::vector<DWORD> sizes;
    } cases[] = {
        {"made by the desktop", 0, {45, 4096}},
        {"made first with larger messages", 8192, {5000, 8192}},
    };
    for (const auto& c : cases) {
        HANDLE writer = c.madeFirstWith ? JoinPowerQueue(false, c.madeFirstWith) : nullptr;
        UseSettings({0, 1, 0, 0, 0, 0});
        Start();
        if (!writer)
            writer = JoinPowerQueue(false);
        ASSERT_NE(nullptr, writer) << c.name;
        for (DWORD size : c.sizes) {
            std::vector<BYTE> junk(size, 0x5A);
            ASSERT_TRUE(WriteMsgQueue(writer, junk.data(), size, 0, 0)) << c.name << " " << size;
        }
        EXPECT_TRUE(PumpUntil([&] { return MessagesIn(writer) == 0; }, 1000))
            << c.name << ": taken off the queue";
        ASSERT_TRUE(simstate::SetBattery({43, 0, BATTERY_CHEMISTRY_LION, AC_LINE_OFFLINE}));
        EXPECT_TRUE(PumpUntil([] { return SlotShowsIcon(SlotLeftOf(0), IDI_BATTERY_MEDIUM); }, 1000))
            << c.name << ": the power message behind them was read";
        EXPECT_LT(Stop(), 2000u) << c.name << ": ended by the stop, not by the bar's 3 s wait";
        CloseMsgQueue(writer);
        EXPECT_EQ(baseline, ThreadCount()) << c.name;
        ASSERT_TRUE(simstate::SetBattery({100, BATTERY_FLAG_HIGH, BATTERY_CHEMISTRY_LION,
                                          AC_LINE_OFFLINE}));
    }
}

// Power messages keep coming while the desktop ends: the stop wins over a
// queue that still holds some. The watcher is held inside its first
// message's redraw until the stop, so it reads that one and no more.
TEST_F(IndicatorBarTest, TheStopWinsOverAQueueThatHoldsMessages)
{
    UseSettings({0, 1, 0, 0, 0, 0});
    Start();
    HANDLE reader = JoinPowerQueue(true);
    ASSERT_NE(nullptr, reader);
    const int sent = 10;
    for (int i = 0; i < sent; ++i)
        ASSERT_TRUE(simstate::SetBattery({uint8_t(i % 2 ? 43 : 80), 0, BATTERY_CHEMISTRY_LION,
                                          AC_LINE_OFFLINE}));
    DWORD start = GetTickCount();
    while (!(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) && GetTickCount() - start < 2000)
        SwitchToThread();
    ASSERT_TRUE(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) << "the watcher redraws";
    Stop();

    int left = 0;
    BYTE message[4096];
    DWORD size = 0, flags = 0;
    while (left <= sent && ReadMsgQueue(reader, message, sizeof message, &size, 0, &flags))
        ++left;
    CloseMsgQueue(reader);
    EXPECT_EQ(sent - 1, left) << "messages left in the queue after the stop";
}

// A worker held up past the stop wait goes on once the program's end has
// destroyed its globals (a program of the test's own): what it reaches,
// the bar's lock among it, must still be there.
TEST(IndicatorShutdown, WorkerPastTheStopWaitFindsWhatItReachesStillThere)
{
    int code = RunAndWait(BesideTest(L"indicator_exit_helper.exe"), L"", L"", 20000);
    ASSERT_NE(-1, code) << "the program ended";
    EXPECT_NE(2, code) << "no worker missed the stop wait";
    EXPECT_EQ(0, code) << "the worker could not go on after the program's end";
}

TEST_F(IndicatorBarTest, StopServesAWorkerThatWaitsForTheUiThread)
{
    UseSettings({0, 1, 1, 1, 1, 0});
    Start();
    // Without serving this thread's messages, let the battery watcher run
    // into its redraw: it then waits inside UpdateWindow for this thread.
    ASSERT_TRUE(simstate::SetBattery({30, 0, BATTERY_CHEMISTRY_LION, AC_LINE_OFFLINE}));
    DWORD start = GetTickCount();
    while (!(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) && GetTickCount() - start < 2000)
        SwitchToThread();
    ASSERT_TRUE(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) << "a worker is waiting";

    DWORD took = Stop();
    EXPECT_LT(took, 1000u);
    EXPECT_EQ(baseline, ThreadCount()) << "every thread ended";
}

}
