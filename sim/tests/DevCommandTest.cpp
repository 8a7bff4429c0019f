// Reading the control command's arguments: every verb with good and bad
// values; a bad one names the problem and leaves the command unset.
#include "DevCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool Parse(std::vector<const char*> args, DevCommand* command, std::string* error = nullptr)
{
    char text[128] = "";
    int count = static_cast<int>(args.size());
    bool ok = ParseDevCommand(count, args.data(), command, text, sizeof text);
    if (error)
        *error = text;
    return ok;
}

}  // namespace

TEST(DevCommand, ReadsEveryVerbWithItsValue)
{
    struct Case {
        std::vector<const char*> args;
        DevVerb verb;
        int32_t value;
        int32_t minor;
    };
    const Case cases[] = {
        {{"wakeup"}, DEV_WAKEUP, 0, 0},
        {{"timechange"}, DEV_TIMECHANGE, 0, 0},
        {{"rndis"}, DEV_RNDIS, 0, 0},
        {{"records"}, DEV_RECORDS, 0, 0},
        {{"battery", "0"}, DEV_BATTERY, 0, 0},
        {{"battery", "100"}, DEV_BATTERY, 100, 0},
        {{"battery", "unknown"}, DEV_BATTERY, 255, 0},
        {{"charging", "on"}, DEV_CHARGING, 1, 0},
        {{"charging", "off"}, DEV_CHARGING, 0, 0},
        {{"acline", "online"}, DEV_ACLINE, 1, 0},
        {{"acline", "offline"}, DEV_ACLINE, 0, 0},
        {{"chemistry", "alkaline"}, DEV_CHEMISTRY, 1, 0},
        {{"chemistry", "zincair"}, DEV_CHEMISTRY, 6, 0},
        {{"chemistry", "unknown"}, DEV_CHEMISTRY, 255, 0},
        {{"wifi", "-55"}, DEV_WIFI, -55, 0},
        {{"wifi", "0"}, DEV_WIFI, 0, 0},
        {{"os", "4.20"}, DEV_OS, 4, 20},
        {{"os", "5.2"}, DEV_OS, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        DevCommand command = {};
        ASSERT_TRUE(Parse(c.args, &command));
        EXPECT_EQ(c.verb, command.verb);
        EXPECT_EQ(c.value, command.value);
        EXPECT_EQ(c.minor, command.minor);
    }
}

TEST(DevCommand, RefusesUnknownVerbsAndBadValues)
{
    struct Case {
        std::vector<const char*> args;
        const char* reason;
    };
    const Case cases[] = {
        {{}, "no verb"},
        {{"reboot"}, "unknown verb: reboot"},
        {{"Wakeup"}, "unknown verb: Wakeup"},
        {{"wakeup", "now"}, "wakeup takes no value"},
        {{"battery"}, "battery takes one value"},
        {{"battery", "50", "60"}, "battery takes one value"},
        {{"battery", "101"}, "bad value for battery: 101"},
        {{"battery", "-1"}, "bad value for battery: -1"},
        {{"battery", "5O"}, "bad value for battery: 5O"},
        {{"battery", ""}, "bad value for battery: "},
        {{"battery", "99999999999"}, "bad value for battery: 99999999999"},
        {{"charging", "yes"}, "bad value for charging: yes"},
        {{"acline", "on"}, "bad value for acline: on"},
        {{"chemistry", "plutonium"}, "bad value for chemistry: plutonium"},
        {{"wifi", "1"}, "bad value for wifi: 1"},
        {{"wifi", "-121"}, "bad value for wifi: -121"},
        {{"os", "5"}, "bad value for os: 5"},
        {{"os", ".2"}, "bad value for os: .2"},
        {{"os", "5."}, "bad value for os: 5."},
        {{"os", "5.2.1"}, "bad value for os: 5.2.1"},
        {{"os", "123456789.1"}, "bad value for os: 123456789.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        DevCommand command = {DEV_RECORDS, 7, 7};
        std::string error;
        EXPECT_FALSE(Parse(c.args, &command, &error));
        EXPECT_EQ(c.reason, error);
        EXPECT_EQ(DEV_RECORDS, command.verb);
        EXPECT_EQ(7, command.value);
    }
}

TEST(DevCommand, BatteryFlagFollowsTheLevelUnlessCharging)
{
    const struct {
        uint8_t percent;
        bool charging;
        uint8_t flag;
    } cases[] = {
        {100, false, 1}, {67, false, 1}, {66, false, 0}, {34, false, 0}, {33, false, 2},
        {6, false, 2},   {5, false, 4},  {0, false, 4},  {255, false, 0xFF},
        {50, true, 8},   {255, true, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.flag, BatteryFlagFor(c.percent, c.charging))
            << "percent " << int(c.percent) << " charging " << c.charging;
}
