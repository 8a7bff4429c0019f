// The pre-update helper against the real lockdown client on the simulated
// device: a wrong code leaves the kiosk running, the right one ends the
// client and the device is restored.
#include "ClientSession.h"
#include "PreflowCopy.h"

#include <gtest/gtest.h>

TEST(Preflow, EndsTheRunningClientOnlyWithTheRightCode)
{
    ClientProcess client;
    client.Kill();
    ResetShell();
    DeviceState before = TakeDeviceState();
    ClientSettingsSpec spec;
    spec.AdminCode = "2468";
    WriteDeviceFile("\\windows\\wddevice.cfg", ClientSettingsXml(spec));
    ASSERT_TRUE(client.Start()) << "the kiosk desktop did not come to the front";

    struct {
        const char *name;
        std::string code;
        bool ends;
    } rows[] = {{"wrong code", Utf16Code("1357", true), false},
                {"right code", Utf16Code("2468", true), true}};
    for (const auto &row : rows) {
        PreflowCopy helper(row.name, &row.code);
        ASSERT_TRUE(helper.updated) << row.name;
        ASSERT_TRUE(helper.Start()) << row.name;
        ASSERT_TRUE(WaitFor([&] { return helper.Finished(); }, 20000)) << row.name;
        EXPECT_EQ(0, helper.exitCode) << row.name;
        EXPECT_GE(helper.Elapsed(), 3000u) << row.name;
        EXPECT_EQ(row.ends, client.Ended(row.ends ? 20000 : 0)) << row.name;
    }
    EXPECT_EQ(0u, client.ExitCode());
    EXPECT_EQ(before.Describe(), TakeDeviceState().Describe());
    client.Kill();
}
