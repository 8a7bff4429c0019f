#include "AdminCode.h"
#include "DeviceSettings.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

class AdminCode : public ::testing::Test {
protected:
    void TearDown() override { SetSettingsDefaults(g_DeviceSettings); }
    void Store(const wchar16* hashText) { CopyText16(g_DeviceSettings.Admin.AdminCode, hashText); }
};

} // namespace

TEST_F(AdminCode, HashStringVectors)
{
    struct Case {
        const char* text;
        uint32_t hash;
    } cases[] = {
        {"", 0},
        {"a", 97},
        {"abc", 822160044},
        {"1234", 1501165368},
        {"\xE9", 2147483625}, // -23 as signed; 233 if taken unsigned
        {"caf\xE9", 303615653},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.hash, HashString(c.text)) << "text \"" << c.text << "\"";
        uint32_t stored = 1;
        EXPECT_EQ(c.hash, HashStringTo(c.text, stored));
        EXPECT_EQ(c.hash, stored);
    }
    EXPECT_LE(HashString("a much longer text that wraps the multiplier many times"), 2147483647u);
}

TEST_F(AdminCode, HashAdminCodeHashesTheAnsiBytes)
{
    const wchar16 cafe[] = {'c', 'a', 'f', 0xE9, 0};
    EXPECT_EQ(303615653u, HashAdminCode(cafe));
    const wchar16 euro[] = {0x20AC, 0};
    EXPECT_EQ(HashString("\x80"), HashAdminCode(euro));
    EXPECT_EQ(1501165368u, HashAdminCode(W16("1234")));
    // Whatever the caller passes, only the first 131 bytes are converted.
    const Text16String longCode = Repeat16('9', 5000);
    EXPECT_EQ(HashString(std::string(131, '9').c_str()), HashAdminCode(longCode.c_str()));
}

TEST_F(AdminCode, CheckAdminCodeComparesHashTexts)
{
    struct Case {
        const wchar16* stored;
        const wchar16* typed;
        int32_t result;
    } cases[] = {
        {W16(""), W16(""), 0}, // an empty stored code matches nothing
        {W16(""), W16("1234"), 0},
        {W16("1501165368"), W16("1234"), 1},
        {W16("1501165368"), W16("1235"), 0},
        {W16("1501165368"), W16(""), 0},
        {W16("01501165368"), W16("1234"), 0},
        {W16("1501165368 "), W16("1234"), 0},
        {W16("0"), W16(""), 1}, // the stored hash of the empty code
    };
    for (const Case& c : cases) {
        Store(c.stored);
        EXPECT_EQ(c.result, CheckAdminCode(c.typed))
            << "stored \"" << Describe16(c.stored) << "\", typed \"" << Describe16(c.typed) << "\"";
    }
}
