#include "IntegerText.h"
#include "TestSupport.h"
#include "text16.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Text16, AnsiConversionsUseCodePage1252BothWays)
{
    // é, the euro sign (0x80 in 1252, beyond Latin-1) and a plain letter.
    const char ansi[] = "\xE9\x80" "a";
    wchar16 text[8];
    EXPECT_EQ(3u, AnsiToText16(text, ansi));
    EXPECT_EQ("\\u00E9\\u20ACa", Describe16(text));

    char back[8];
    EXPECT_EQ(3u, Text16ToAnsi(back, text));
    EXPECT_EQ(std::string(ansi), back);

    // A character the code page lacks becomes '?', never a look-alike.
    const wchar16 foreign[] = {0x0100, 0x4E2D, 'x', 0};
    Text16ToAnsi(back, foreign);
    EXPECT_STREQ("??x", back);
}

TEST(Text16, CopiesAndConversionsStopAtTheLimit)
{
    wchar16 field[4];
    CopyText16(field, W16("abcdef"));
    EXPECT_EQ("abc", Describe16(field));
    AnsiToText16(field, "uvwxyz");
    EXPECT_EQ("uvw", Describe16(field));
    CopyText16(field, nullptr);
    EXPECT_EQ("", Describe16(field));

    char bytes[4];
    EXPECT_EQ(3u, Text16ToAnsi(bytes, W16("abcdef")));
    EXPECT_STREQ("abc", bytes);
    CopyAnsi(bytes, sizeof bytes, "0123");
    EXPECT_STREQ("012", bytes);
}

TEST(Text16, IntegerRuleIsAtoiWithClamping)
{
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"12", 12},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"   7", 7},
        {"\t\n 8", 8},
        {"-5", -5},
        {"+3", 3},
        {"- 5", 0},
        {"0x10", 0},
        {"10841658", 10841658},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"99999999999999999999999", INT32_MAX},
        {"-99999999999999999999999", INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, ParseInt32Text(c.text)) << "text \"" << c.text << "\"";
    EXPECT_EQ(0, ParseInt32Text(nullptr));
}

TEST(Text16, Utf8ConversionKeepsCharactersAndMarksBrokenBytes)
{
    struct Case {
        const char* name;
        const char* utf8;
        const char* described;
    } cases[] = {
        {"ASCII", "abc", "abc"},
        {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", "\\u00E9\\u20AC"},
        {"beyond the basic plane", "\xF0\x9F\x98\x80!", "\\uD83D\\uDE00!"},
        {"stray trail byte", "a\x80" "b", "a\\uFFFDb"},
        {"sequence cut short", "\xE2\x82" "x", "\\uFFFD\\uFFFDx"},
        {"overlong form", "\xC0\xAF", "\\uFFFD\\uFFFD"},
        {"surrogate", "\xED\xA0\x80", "\\uFFFD\\uFFFD\\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\\uFFFD\\uFFFD\\uFFFD\\uFFFD"},
        {"ANSI byte", "caf\xE9", "caf\\uFFFD"},
        {"null source", nullptr, ""},
    };
    for (const Case& c : cases) {
        wchar16 text[16];
        Utf8ToText16(text, c.utf8);
        EXPECT_EQ(c.described, Describe16(text)) << c.name;
    }
}

TEST(Text16, Utf8ConversionStopsAtTheLimitBetweenCharacters)
{
    wchar16 field[4];
    EXPECT_EQ(3u, Utf8ToText16(field, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"));
    EXPECT_EQ("\\u00E9\\u00E9\\u00E9", Describe16(field));
    // A pair that would not fit whole is left out.
    EXPECT_EQ(2u, Utf8ToText16(field, "ab\xF0\x9F\x98\x80"));
    EXPECT_EQ("ab", Describe16(field));
}

TEST(Text16, ConversionsToUtf8KeepEveryCharacter)
{
    const wchar16 pair[] = {0xD83D, 0xDE00, '!', 0};
    const wchar16 lone[] = {'a', 0xDC00, 'b', 0xD800, 0};
    struct Case {
        const char* name;
        const wchar16* text;
        const char* utf8;
    } cases[] = {
        {"ASCII", W16("abc"), "abc"},
        {"two and three bytes", W16("\u00E9\u20AC\u65E5"), "\xC3\xA9\xE2\x82\xAC\xE6\x97\xA5"},
        {"beyond the basic plane", pair, "\xF0\x9F\x98\x80!"},
        {"surrogates without their pair", lone, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},
        {"null text", nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.utf8, Text16ToUtf8(c.text)) << c.name;
    // From the ANSI code page: each byte its character, and back again.
    EXPECT_EQ("caf\xC3\xA9 \xE2\x82\xAC", AnsiToUtf8("caf\xE9 \x80"));
    EXPECT_EQ("caf\xE9 \x80", Utf8ToAnsi(AnsiToUtf8("caf\xE9 \x80").c_str()));
    EXPECT_EQ("", AnsiToUtf8(nullptr));
}
