// The settings tool's own reading of key arguments, odd cases included,
// and what allowing or disallowing a key does to the record.
#include "KeyArgument.h"
#include "KeySettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::basic_string<wchar16> Wide(const std::string& text)
{
    return std::basic_string<wchar16>(text.begin(), text.end());
}

} // namespace

TEST(KeyArgument, HexadecimalAfterThePrefixDecimalOtherwise)
{
    struct Case {
        const char* text;
        bool accepted; // false: the command does nothing
        int32_t key;
    };
    const Case cases[] = {
        {"0x72", true, 0x72},
        {"0X41", true, 65},
        {"0x4G", false, 0},          // G is no hexadecimal character
        {"0x7x2", true, 0x702},      // an 'x' anywhere counts as 0
        {"0x", true, 0},
        {"0xFFFFFFFF", true, -1},
        {"0x123456789", true, 0x23456789}, // more than eight digits wrap
        {"114", true, 114},
        {"abc", true, 0},            // no leading digits
        {"12ab", true, 12},
        {" -5", true, -5},
        {"99999999999", true, 2147483647},
        {"", true, 0},
    };
    for (const Case& c : cases) {
        int32_t key = 12345;
        bool accepted = ReadKeyArgument(Wide(c.text).c_str(), key);
        EXPECT_EQ(accepted, c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(key, c.key) << c.text;
        }
    }
    // Hexadecimal texts are read whole, however long.
    int32_t key = 0;
    EXPECT_TRUE(ReadKeyArgument(Wide("0x" + std::string(100, '0') + "41").c_str(), key));
    EXPECT_EQ(key, 0x41);
}

TEST(KeyArgument, DigitsOnly)
{
    struct Case {
        const char* text;
        bool digits;
    };
    const Case cases[] = {{"13", true}, {"0", true}, {"", false}, {"0x0D", false},
                          {"-1", false}, {"1 ", false}, {"\xd9", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsAllDigits(Wide(c.text).c_str()), c.digits) << c.text;
    EXPECT_EQ(LowByteOfDecimal(Wide("13").c_str()), 13);
    EXPECT_EQ(LowByteOfDecimal(Wide("269").c_str()), 13) << "269 = 256 + 13";
    EXPECT_EQ(LowByteOfDecimal(Wide("18446744073709551629").c_str()), 13) << "2^64 + 13";
}

TEST(KeySettings, PhoneKeysSwitchTheButtonsOtherKeysTheList)
{
    DeviceSettings settings;
    settings.Keypad.EnabledKeys = {13, 65, 27, 65};
    EXPECT_TRUE(EnableKey(settings, kCallKey));
    EXPECT_EQ(settings.Phone.EnableCallButton, 1);
    EXPECT_FALSE(EnableKey(settings, kCallKey)) << "already allowed";
    EXPECT_TRUE(EnableKey(settings, kEndKey));
    EXPECT_EQ(settings.Phone.EnableHangupButton, 1);
    EXPECT_EQ(settings.Keypad.EnabledKeys, (std::vector<int32_t>{13, 65, 27, 65}))
        << "the phone keys stay out of the list";
    EXPECT_FALSE(EnableKey(settings, 27)) << "already listed";
    EXPECT_TRUE(EnableKey(settings, 0));
    EXPECT_EQ(settings.Keypad.EnabledKeys, (std::vector<int32_t>{13, 65, 27, 65, 0}));

    EXPECT_TRUE(DisableKey(settings, 65));
    EXPECT_EQ(settings.Keypad.EnabledKeys, (std::vector<int32_t>{13, 27, 65, 0}))
        << "the first of two, the order kept";
    EXPECT_FALSE(DisableKey(settings, 99)) << "not listed";
    EXPECT_TRUE(DisableKey(settings, kEndKey));
    EXPECT_EQ(settings.Phone.EnableHangupButton, 0);
    EXPECT_FALSE(DisableKey(settings, kEndKey)) << "already off";
    settings.Keypad.EnabledKeys.clear();
    EXPECT_FALSE(DisableKey(settings, 13)) << "an empty list";
}
