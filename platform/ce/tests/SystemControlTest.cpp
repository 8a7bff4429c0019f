// What the device would do to itself is recorded, reached by the names
// device programs fetch.
#include "SimRecords.h"

#include <ce/ce.h>

#include <gtest/gtest.h>

#include <string>

TEST(SystemControl, FetchedByNameAndRecorded)
{
    HMODULE coredll = LoadLibraryW(L"coredll.dll");
    HMODULE aygshell = LoadLibraryW(L"aygshell.dll");
    ASSERT_NE(nullptr, coredll);
    ASSERT_NE(nullptr, aygshell);
    auto unregisterFunc1 =
        reinterpret_cast<UnregisterFunc1Proc>(GetProcAddress(coredll, "UnregisterFunc1"));
    auto setPowerState =
        reinterpret_cast<SetSystemPowerStateProc>(GetProcAddress(coredll, "SetSystemPowerState"));
    auto touchCalibrate =
        reinterpret_cast<TouchCalibrateProc>(GetProcAddress(coredll, "TouchCalibrate"));
    auto exitWindows =
        reinterpret_cast<ExitWindowsExProc>(GetProcAddress(aygshell, "ExitWindowsEx"));
    ASSERT_TRUE(unregisterFunc1 && setPowerState && touchCalibrate && exitWindows);

    auto records = RecordsOf([&] {
        EXPECT_TRUE(unregisterFunc1(MOD_KEYUP, 0x72));
        EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), setPowerState(nullptr, POWER_STATE_RESET, 0));
        EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), setPowerState(nullptr, POWER_STATE_SUSPEND, 0));
        EXPECT_TRUE(touchCalibrate());
        EXPECT_TRUE(exitWindows(EWX_REBOOT, 0));
        EXPECT_TRUE(KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr));
        EXPECT_FALSE(KernelIoControl(0x01010000, nullptr, 0, nullptr, 0, nullptr));
    });
    EXPECT_TRUE(Recorded(records, simstate::kRecordHotKey, L"vk=0x72 modifiers=0x1000"));
    EXPECT_TRUE(Recorded(records, simstate::kRecordReboot, L"SetSystemPowerState"));
    EXPECT_TRUE(Recorded(records, simstate::kRecordPowerState, L"0x00200000"));
    EXPECT_TRUE(Recorded(records, simstate::kRecordCalibration, L""));
    EXPECT_TRUE(Recorded(records, simstate::kRecordReboot, L"ExitWindowsEx"));
    EXPECT_TRUE(Recorded(records, simstate::kRecordReboot, L"KernelIoControl"));
    EXPECT_EQ(6u, records.size()) << "the refused control code records nothing";
    FreeLibrary(aygshell);
    FreeLibrary(coredll);
}

TEST(SystemControl, VersionIsTheSimulatedDevices)
{
    simstate::OsVersion saved = simstate::GetOsVersion();
    ASSERT_TRUE(simstate::SetOsVersion({4, 21}));
    OSVERSIONINFO info = {};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionEx(&info));
    EXPECT_EQ(4u, info.dwMajorVersion);
    EXPECT_EQ(21u, info.dwMinorVersion);
    EXPECT_EQ(static_cast<DWORD>(VER_PLATFORM_WIN32_CE), info.dwPlatformId);
    simstate::SetOsVersion(saved);

    OSVERSIONINFO unsized = {};
    EXPECT_FALSE(GetVersionEx(&unsized));
}
