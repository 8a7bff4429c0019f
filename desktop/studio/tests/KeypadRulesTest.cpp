// The standard key table and the Keypad page's windowless rules: shortcut
// texts split and joined, typed key codes.
#include "KeypadRules.h"
#include "StandardKeys.h"

#include <gtest/gtest.h>

#include <ctype.h>

#include <set>

namespace {

TEST(StandardKeys, NinetyDistinctNamedKeysInTableOrder)
{
    std::vector<CVirtualKeyCode> table;
    BuildStandardKeyTable(table);
    BuildStandardKeyTable(table); // a page built again lists every key once
    ASSERT_EQ(90u, table.size());
    const struct {
        size_t row; // counted from 1
        const char* name;
        int code;
    } rows[] = {
        {1, "Backspace", 8},   {3, "Return", 13},      {13, "Delete", 46},  {14, "0", 48},
        {23, "9", 57},         {24, "A", 65},          {49, "Z", 90},       {50, "Multiply", 106},
        {55, "Divide", 111},   {56, "F1", 112},        {79, "F24", 135},    {80, "Semicolon", 186},
        {87, "Left bracket", 219}, {90, "Apostrophe", 222},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.name, table[r.row - 1].Name) << "row " << r.row;
        EXPECT_EQ(r.code, table[r.row - 1].KeyCode) << "row " << r.row;
    }
    std::set<std::string> names;
    std::set<int> codes;
    for (const CVirtualKeyCode& key : table) {
        std::string folded = key.Name;
        for (char& c : folded)
            c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        names.insert(folded);
        codes.insert(key.KeyCode);
    }
    EXPECT_EQ(90u, names.size()) << "names must differ also without regard to case";
    EXPECT_EQ(90u, codes.size());
}

TEST(StandardKeys, FindMatchesOnlyTheWholeCode)
{
    std::vector<CVirtualKeyCode> table;
    BuildStandardKeyTable(table);
    const struct {
        int32_t code;
        int row; // index, -1 for none
    } cases[] = {
        {8, 0}, {65, 23}, {222, 89},
        {37, -1}, {0, -1}, {255, -1}, {300, -1},
        // Codes whose low byte is a standard key's are still custom keys.
        {13 + 256, -1}, {-243, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.row, FindStandardKey(table, c.code)) << "code " << c.code;
}

TEST(KeypadRules, ShortcutTextsComeBackWhole)
{
    const struct {
        const char* text;
        const char* keyCode;
        const char* action;
        const char* stored;
    } cases[] = {
        {"27,\\Windows\\clock.exe", "27", "\\Windows\\clock.exe", "27,\\Windows\\clock.exe"},
        {"27,a,b", "27", "a,b", "27,a,b"},
        {"27", "27", "", "27,"},
        {",x", "", "x", ",x"},
        {"", "", "", ","},
        {",,", "", ",", ",,"},
        {" 27 , a ", " 27 ", " a ", " 27 , a "},
    };
    for (const auto& c : cases) {
        const ShortcutColumns columns = SplitShortcut(c.text);
        EXPECT_EQ(c.keyCode, columns.KeyCode) << "\"" << c.text << "\"";
        EXPECT_EQ(c.action, columns.Action) << "\"" << c.text << "\"";
        EXPECT_EQ(c.stored, JoinShortcut(columns.KeyCode, columns.Action)) << "\"" << c.text << "\"";
    }
}

TEST(KeypadRules, TypedKeyCodesAreDecimalDigitsThatFit)
{
    const struct {
        const char* text;
        bool accepted;
        int32_t code;
    } cases[] = {
        {"37", true, 37},         {"007", true, 7},        {"300", true, 300},
        {"0", true, 0},           {"2147483647", true, INT32_MAX},
        {"2147483648", false, -1}, {"99999999999999999999", false, -1},
        {"", false, -1},          {"abc", false, -1},      {"3a", false, -1},
        {" 37", false, -1},       {"-5", false, -1},       {"+5", false, -1},
    };
    for (const auto& c : cases) {
        int32_t code = -1;
        EXPECT_EQ(c.accepted, ParseTypedKeyCode(c.text, code)) << "\"" << c.text << "\"";
        EXPECT_EQ(c.code, code) << "\"" << c.text << "\"";
    }
}

} // namespace
