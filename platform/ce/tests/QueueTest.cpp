// Message queues and power notifications, within a process and across two.
#include "HelperProcess.h"
#include "SimState.h"

#include <ce/ce.h>

#include <gtest/gtest.h>

#include <string>

namespace {

HANDLE OpenQueue(const wchar_t *name, BOOL read, DWORD depth = 2, DWORD size = 8)
{
    MSGQUEUEOPTIONS options = {sizeof options, MSGQUEUE_NOPRECOMMIT, depth, size, read};
    return CreateMsgQueue(name, &options);
}

}  // namespace

TEST(MsgQueue, DeliversInOrderAndSignalsWhileAMessageWaits)
{
    HANDLE reader = OpenQueue(L"CeTestOrder", TRUE);
    HANDLE writer = OpenQueue(L"CeTestOrder", FALSE);
    ASSERT_NE(nullptr, reader);
    ASSERT_NE(nullptr, writer);
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(reader, 0));

    char first[] = "one", second[] = "two!", third[] = "3";
    ASSERT_TRUE(WriteMsgQueue(writer, first, 4, 0, 0));
    ASSERT_TRUE(WriteMsgQueue(writer, second, 5, 0, 0));
    EXPECT_FALSE(WriteMsgQueue(writer, third, 2, 0, 0)) << "depth 2 is full";
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(reader, 0));

    char buffer[8];
    DWORD size = 0, flags = 0;
    ASSERT_TRUE(ReadMsgQueue(reader, buffer, sizeof buffer, &size, 0, &flags));
    EXPECT_EQ(4u, size);
    EXPECT_STREQ("one", buffer);
    ASSERT_TRUE(ReadMsgQueue(reader, buffer, sizeof buffer, &size, 0, &flags));
    EXPECT_STREQ("two!", buffer);
    EXPECT_FALSE(ReadMsgQueue(reader, buffer, sizeof buffer, &size, 0, &flags));
    EXPECT_EQ(static_cast<DWORD>(ERROR_TIMEOUT), GetLastError());
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(reader, 0));

    EXPECT_TRUE(CloseMsgQueue(reader));
    EXPECT_TRUE(CloseMsgQueue(writer));
}

// A program that joins a queue another made first gets that queue's sizes,
// not the ones it asked for; the queue's own information tells them.
TEST(MsgQueue, InfoTellsTheSizesOfTheQueueActuallyOpened)
{
    HANDLE first = OpenQueue(L"CeTestInfo", FALSE, 3, 5000);
    HANDLE joined = OpenQueue(L"CeTestInfo", TRUE, 32, 16);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, joined);
    char data[5000] = {};
    ASSERT_TRUE(WriteMsgQueue(first, data, sizeof data, 0, 0));
    for (HANDLE queue : {first, joined}) {
        MSGQUEUEINFO info = {};
        info.dwSize = sizeof info;
        ASSERT_TRUE(GetMsgQueueInfo(queue, &info));
        EXPECT_EQ(3u, info.dwMaxMessages);
        EXPECT_EQ(5000u, info.cbMaxMessage);
        EXPECT_EQ(1u, info.dwCurrentMessages);
        EXPECT_EQ(sizeof info, info.dwSize);
    }
    MSGQUEUEINFO info = {};
    info.dwSize = sizeof info - 1;
    EXPECT_FALSE(GetMsgQueueInfo(joined, &info)) << "a record shorter than the layer's";
    EXPECT_TRUE(CloseMsgQueue(first));
    EXPECT_TRUE(CloseMsgQueue(joined));
    info.dwSize = sizeof info;
    EXPECT_FALSE(GetMsgQueueInfo(joined, &info)) << "closed";
}

TEST(MsgQueue, RefusesWrongUse)
{
    HANDLE reader = OpenQueue(L"CeTestWrongUse", TRUE);
    HANDLE writer = OpenQueue(L"CeTestWrongUse", FALSE);
    char data[16] = "too long for 8";
    DWORD size = 0;
    EXPECT_FALSE(WriteMsgQueue(reader, data, 2, 0, 0)) << "write on a read handle";
    EXPECT_FALSE(ReadMsgQueue(writer, data, 8, &size, 0, nullptr)) << "read on a write handle";
    EXPECT_FALSE(WriteMsgQueue(writer, data, 16, 0, 0)) << "longer than the queue's messages";

    ASSERT_TRUE(WriteMsgQueue(writer, data, 8, 0, 0));
    char small[4];
    EXPECT_FALSE(ReadMsgQueue(reader, small, sizeof small, &size, 0, nullptr));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
    char large[8];
    EXPECT_TRUE(ReadMsgQueue(reader, large, sizeof large, &size, 0, nullptr))
        << "a message too large for a buffer stays for the next read";

    MSGQUEUEOPTIONS noSize = {sizeof noSize, 0, 1, 0, TRUE};
    EXPECT_EQ(nullptr, CreateMsgQueue(L"CeTestNoSize", &noSize));
    CloseMsgQueue(reader);
    EXPECT_FALSE(CloseMsgQueue(reader)) << "closed twice";
    EXPECT_TRUE(CloseHandle(writer)) << "a queue closes as any handle does";
    EXPECT_FALSE(WriteMsgQueue(writer, data, 2, 0, 0));
}

TEST(PowerNotifications, BatteryChangeReachesAQueueReaderInAnotherProcess)
{
    std::wstring out = OutputPath(L"power");
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, L"CeTestPowerReady");
    SetEnvironmentVariableW(L"MV_HELPER_READY", L"CeTestPowerReady");
    SetHelperEnvironment(L"", out);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    std::wstring helper = BesideTest(L"ce_power_helper.exe");
    ASSERT_TRUE(CreateProcessW(helper.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &info));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready, 20000));
    CloseHandle(ready);

    simstate::Battery saved = simstate::GetBattery();
    ASSERT_TRUE(simstate::SetBattery({42, BATTERY_FLAG_CHARGING, BATTERY_CHEMISTRY_LION, 1}));
    EXPECT_EQ(0, WaitForExit(info));
    EXPECT_EQ(L"8 42 8 1", ReadText(out));
    simstate::SetBattery(saved);
    DeleteFileW(out.c_str());
}

TEST(PowerNotifications, StoppedRequestReceivesNothing)
{
    HANDLE reader = OpenQueue(L"CeTestStopped", TRUE, 4, 64);
    HANDLE request = RequestPowerNotifications(reader, POWER_NOTIFY_ALL);
    ASSERT_NE(nullptr, request);
    simstate::Battery saved = simstate::GetBattery();
    ASSERT_TRUE(simstate::SetBattery({55, BATTERY_FLAG_HIGH, BATTERY_CHEMISTRY_NIMH, 0}));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(reader, 0));

    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), StopPowerNotifications(request));
    BYTE buffer[64];
    DWORD size = 0;
    ASSERT_TRUE(ReadMsgQueue(reader, buffer, sizeof buffer, &size, 0, nullptr));
    simstate::SetBattery(saved);
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(reader, 0));
    CloseMsgQueue(reader);
}

TEST(PowerStatus, ReportsTheSimulatedBattery)
{
    static_assert(sizeof(SYSTEM_POWER_STATUS_EX2) == 56, "the device's record size");
    simstate::Battery saved = simstate::GetBattery();
    ASSERT_TRUE(simstate::SetBattery({17, BATTERY_FLAG_LOW, BATTERY_CHEMISTRY_ZINCAIR, 0}));
    SYSTEM_POWER_STATUS_EX2 status = {};
    EXPECT_EQ(sizeof status, GetSystemPowerStatusEx2(&status, sizeof status, TRUE));
    EXPECT_EQ(17, status.BatteryLifePercent);
    EXPECT_EQ(BATTERY_FLAG_LOW, status.BatteryFlag);
    EXPECT_EQ(BATTERY_CHEMISTRY_ZINCAIR, status.BatteryChemistry);
    EXPECT_EQ(0, status.ACLineStatus);

    SYSTEM_POWER_STATUS_EX2 part = {};
    part.BatteryChemistry = 0x77;
    EXPECT_EQ(4u, GetSystemPowerStatusEx2(&part, 4, TRUE)) << "only what the caller's size holds";
    EXPECT_EQ(0x77, part.BatteryChemistry);
    simstate::SetBattery(saved);
}
