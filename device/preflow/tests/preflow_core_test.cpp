// Reading the admin code from the bytes of the "CODE" resource.
#include "AdminCodeResource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// UTF-16 little-endian bytes of an ASCII text (each char one unit).
std::string Utf16Bytes(const std::string &text)
{
    std::string bytes;
    for (char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

std::u16string Units(const wchar16 *code)
{
    std::u16string units;
    for (; *code; code++)
        units += static_cast<char16_t>(*code);
    return units;
}

}  // namespace

TEST(ReadAdminCode, StopsAtTheTerminatorOrTheResourcesEnd)
{
    struct {
        const char *name;
        std::string resource;
        int characters;
        std::u16string code;
    } cases[] = {
        {"four digits and terminator", Utf16Bytes(std::string("1234\0", 5)), 4, u"1234"},
        {"no terminator", Utf16Bytes("5678"), 4, u"5678"},
        {"text after the terminator", Utf16Bytes(std::string("12\0" "99", 5)), 2, u"12"},
        {"odd last byte", Utf16Bytes("34") + "5", 2, u"34"},
        {"placeholder of four ASCII bytes", "0000", 2, u"\u3030\u3030"},
        {"only a terminator", Utf16Bytes(std::string("\0", 1)), 0, u""},
        {"empty resource", "", 0, u""},
        {"one byte", "7", 0, u""},
        {"63 characters fit", Utf16Bytes(std::string(63, '9')), 63, std::u16string(63, u'9')},
    };
    for (const auto &c : cases) {
        wchar16 code[kAdminCodeCapacity];
        EXPECT_EQ(c.characters, ReadAdminCode(c.resource.data(), c.resource.size(), code,
                                              kAdminCodeCapacity))
            << c.name;
        EXPECT_EQ(c.code, Units(code)) << c.name;
    }
}

TEST(ReadAdminCode, RefusesACodeThatDoesNotFit)
{
    std::string resource = Utf16Bytes(std::string(64, '1'));
    wchar16 code[kAdminCodeCapacity];
    EXPECT_EQ(-1, ReadAdminCode(resource.data(), resource.size(), code, kAdminCodeCapacity));
    EXPECT_EQ(0, code[0]) << "nothing of it is kept";
    wchar16 none[1] = {u'x'};
    EXPECT_EQ(-1, ReadAdminCode(resource.data(), resource.size(), none, 0));
    EXPECT_EQ(-1, ReadAdminCode(resource.data(), resource.size(), none, 1));
    EXPECT_EQ(0, ReadAdminCode(resource.data(), 0, none, 1)) << "the empty code fits";
}
