// The control command does to the running device what the world does: its
// events reach the named events that programs registered, a battery change
// reaches their power-notification queues and the power status, and what
// the device was asked to do is reported. Bad input changes nothing.
#include <ce/ce.h>
#include "SimState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs devctl with the arguments; its output is kept in `output`.
DWORD RunDevctl(const std::wstring& arguments, std::string* output = nullptr)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!CreatePipe(&read, &write, &inherit, 0))
        return 99;
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write;
    startup.hStdError = write;
    std::wstring line = L"\"" DEVCTL_BUILT L"\" " + arguments;
    PROCESS_INFORMATION info = {};
    BOOL started = ::CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                                    nullptr, &startup, &info);
    CloseHandle(write);
    DWORD exitCode = 99;
    if (started) {
        char buffer[512];
        DWORD got = 0;
        while (ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0) {
            if (output)
                output->append(buffer, got);
        }
        if (WaitForSingleObject(info.hProcess, 20000) == WAIT_OBJECT_0)
            GetExitCodeProcess(info.hProcess, &exitCode);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
    CloseHandle(read);
    return exitCode;
}

// A program's registration of a named event for a system event.
struct NamedEventRegistration {
    std::wstring application;
    HANDLE event;
    HANDLE notification;

    NamedEventRegistration(const wchar_t* name, DWORD systemEvent)
        : application(std::wstring(NAMED_EVENT_PREFIX) + name),
          event(CreateEventW(nullptr, TRUE, FALSE, name))
    {
        CE_NOTIFICATION_TRIGGER trigger = {};
        trigger.dwSize = sizeof trigger;
        trigger.dwType = CNT_EVENT;
        trigger.dwEvent = systemEvent;
        trigger.lpszApplication = &application[0];
        notification = CeSetUserNotificationEx(nullptr, &trigger, nullptr);
    }
    ~NamedEventRegistration()
    {
        CeClearUserNotification(notification);
        CloseHandle(event);
    }
    bool Set() const { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }
};

// A reader of power notifications, as the kiosk desktop's battery watcher is.
struct PowerQueue {
    HANDLE queue;
    HANDLE request;

    PowerQueue()
    {
        MSGQUEUEOPTIONS options = {sizeof options, MSGQUEUE_NOPRECOMMIT, 32, 4096, TRUE};
        queue = CreateMsgQueue(L"MvSimTestPowerQueue", &options);
        request = RequestPowerNotifications(queue, PBT_POWERINFOCHANGE);
    }
    ~PowerQueue()
    {
        StopPowerNotifications(request);
        CloseMsgQueue(queue);
    }
    // The next power information, waited for up to the time-out.
    bool Next(DWORD timeoutMs, POWER_BROADCAST_POWER_INFO* info)
    {
        if (WaitForSingleObject(queue, timeoutMs) != WAIT_OBJECT_0)
            return false;
        BYTE buffer[44] = {};
        DWORD got = 0, flags = 0;
        if (!ReadMsgQueue(queue, buffer, sizeof buffer, &got, 0, &flags))
            return false;
        const POWER_BROADCAST* header = reinterpret_cast<const POWER_BROADCAST*>(buffer);
        if (header->Message != PBT_POWERINFOCHANGE)
            return false;
        memcpy(info, buffer + POWER_BROADCAST_HEADER_SIZE, sizeof *info);
        return true;
    }
};

SYSTEM_POWER_STATUS_EX2 PowerStatus()
{
    SYSTEM_POWER_STATUS_EX2 status = {};
    GetSystemPowerStatusEx2(&status, sizeof status, TRUE);
    return status;
}

}  // namespace

TEST(Devctl, EachSystemEventSetsTheNamedEventsRegisteredForItAlone)
{
    struct Case {
        const wchar_t* verb;
        int registration;
    };
    const Case cases[] = {{L"wakeup", 0}, {L"timechange", 1}, {L"rndis", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        NamedEventRegistration registrations[] = {
            {L"MvSimTestWakeup", NOTIFICATION_EVENT_WAKEUP},
            {L"MvSimTestTimeChange", NOTIFICATION_EVENT_TIME_CHANGE},
            {L"MvSimTestRndis", NOTIFICATION_EVENT_RNDIS_FN_DETECTED},
        };
        ASSERT_EQ(0u, RunDevctl(c.verb));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(i == c.registration, registrations[i].Set()) << "registration " << i;
    }
}

TEST(Devctl, WakeUpWakesAProgramRegisteredToRunAtTheEvent)
{
    const wchar_t application[] = NAMED_EVENT_PREFIX L"MvSimTestRunAtWakeup";
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, L"MvSimTestRunAtWakeup");
    ASSERT_TRUE(CeRunAppAtEvent(application, NOTIFICATION_EVENT_WAKEUP));
    EXPECT_EQ(0u, RunDevctl(L"wakeup"));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(event, 5000));
    CeRunAppAtEvent(application, NOTIFICATION_EVENT_NONE);
    CloseHandle(event);
}

TEST(Devctl, BatteryChangesReachThePowerQueueAndThePowerStatus)
{
    PowerQueue reader;
    ASSERT_NE(nullptr, reader.queue);
    ASSERT_NE(nullptr, reader.request);
    struct Case {
        const wchar_t* arguments;
        uint8_t percent, flag, acLine, chemistry;
    };
    const Case cases[] = {
        {L"charging off", 100, 1, 0, 4},   {L"acline offline", 100, 1, 0, 4},
        {L"chemistry liion", 100, 1, 0, 4}, {L"battery 43", 43, 0, 0, 4},
        {L"charging on", 43, 8, 0, 4},     {L"battery 20", 20, 8, 0, 4},
        {L"acline online", 20, 8, 1, 4},   {L"chemistry nimh", 20, 8, 1, 3},
        {L"charging off", 20, 2, 1, 3},    {L"battery unknown", 255, 0xFF, 1, 3},
        {L"chemistry unknown", 255, 0xFF, 1, 255}, {L"battery 100", 100, 1, 1, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        ASSERT_EQ(0u, RunDevctl(c.arguments));
        POWER_BROADCAST_POWER_INFO info = {};
        ASSERT_TRUE(reader.Next(5000, &info));
        EXPECT_EQ(c.percent, info.bBatteryLifePercent);
        EXPECT_EQ(c.flag, info.bBatteryFlag);
        EXPECT_EQ(c.acLine, info.bACLineStatus);
        SYSTEM_POWER_STATUS_EX2 status = PowerStatus();
        EXPECT_EQ(c.percent, status.BatteryLifePercent);
        EXPECT_EQ(c.flag, status.BatteryFlag);
        EXPECT_EQ(c.chemistry, status.BatteryChemistry);
    }
    RunDevctl(L"acline offline");
    RunDevctl(L"chemistry liion");
}

TEST(Devctl, SetsTheWifiSignalAndTheOsVersion)
{
    ASSERT_EQ(0u, RunDevctl(L"wifi -71"));
    EXPECT_EQ(-71, simstate::GetWifiRssi());
    ASSERT_EQ(0u, RunDevctl(L"os 4.20"));
    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof version;
    ASSERT_TRUE(CeGetVersionEx(&version));
    EXPECT_EQ(4u, version.dwMajorVersion);
    EXPECT_EQ(20u, version.dwMinorVersion);
    RunDevctl(L"os 5.2");
    RunDevctl(L"wifi -60");
}

TEST(Devctl, ReportsWhatTheDeviceWasAskedToDo)
{
    HMODULE coredll = LoadLibraryW(L"coredll.dll");
    ASSERT_NE(nullptr, coredll);
    auto calibrate =
        reinterpret_cast<TouchCalibrateProc>(GetProcAddress(coredll, "TouchCalibrate"));
    auto powerState =
        reinterpret_cast<SetSystemPowerStateProc>(GetProcAddress(coredll, "SetSystemPowerState"));
    ASSERT_TRUE(calibrate && powerState);
    calibrate();
    powerState(nullptr, POWER_STATE_SUSPEND, 0);
    FreeLibrary(coredll);

    std::string records;
    ASSERT_EQ(0u, RunDevctl(L"records", &records));
    EXPECT_NE(std::string::npos, records.find("calibration\t\n")) << records;
    EXPECT_NE(std::string::npos, records.find("power-state\t0x00200000\n")) << records;
}

TEST(Devctl, RefusesAnUnknownVerbOrValueAndChangesNothing)
{
    const wchar_t* cases[] = {L"", L"reboot", L"wakeup now", L"battery 101", L"battery",
                              L"charging yes", L"acline on", L"chemistry plutonium",
                              L"wifi strong", L"os 5", L"records all"};
    NamedEventRegistration wakeup(L"MvSimTestBadWakeup", NOTIFICATION_EVENT_WAKEUP);
    PowerQueue reader;
    SYSTEM_POWER_STATUS_EX2 before = PowerStatus();
    int32_t rssi = simstate::GetWifiRssi();
    simstate::OsVersion os = simstate::GetOsVersion();
    for (const wchar_t* arguments : cases) {
        SCOPED_TRACE(arguments);
        std::string output;
        EXPECT_EQ(2u, RunDevctl(arguments, &output));
        EXPECT_EQ(0u, output.find("devctl: ")) << output;
    }
    POWER_BROADCAST_POWER_INFO info;
    EXPECT_FALSE(reader.Next(0, &info)) << "no power notification";
    EXPECT_FALSE(wakeup.Set());
    SYSTEM_POWER_STATUS_EX2 after = PowerStatus();
    EXPECT_EQ(0, memcmp(&before, &after, sizeof before));
    EXPECT_EQ(rssi, simstate::GetWifiRssi());
    EXPECT_EQ(os.major, simstate::GetOsVersion().major);
    EXPECT_EQ(os.minor, simstate::GetOsVersion().minor);
}
