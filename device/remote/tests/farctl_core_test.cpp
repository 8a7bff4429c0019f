// The remote library's pure parts: the screenshot file's headers and row
// layout, and the admin code read out of a PC's input block.
#include "BitmapFile.h"
#include "ForegroundWindowInfo.h" // its layout is checked as it compiles, here on the host too
#include "LoginInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

uint32_t U32At(const uint8_t* at)
{
    return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24;
}

uint16_t U16At(const uint8_t* at)
{
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

std::vector<uint8_t> Utf16Bytes(const std::u16string& text)
{
    std::vector<uint8_t> bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<uint8_t>(unit));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    return bytes;
}

std::u16string Text(const wchar16* text)
{
    std::u16string out;
    for (; *text; ++text)
        out += static_cast<char16_t>(*text);
    return out;
}

} // namespace

TEST(BitmapFile, HeadersDescribeBottomUpRowsPaddedToFourBytes)
{
    struct Case {
        int32_t width, height;
        uint32_t stride;
    };
    const Case cases[] = {
        {240, 320, 480}, // even width: width x 2
        {480, 640, 960},
        {241, 320, 484}, // odd width: 2 bytes more, to the next multiple of 4
        {1, 1, 4},
    };
    for (const Case& c : cases) {
        std::string row = std::to_string(c.width) + "x" + std::to_string(c.height);
        uint8_t h[kBitmapHeadersSize];
        BuildBitmapHeaders(c.width, c.height, 16, h);
        uint32_t image = c.stride * static_cast<uint32_t>(c.height);
        EXPECT_EQ(h[0], 'B') << row;
        EXPECT_EQ(h[1], 'M') << row;
        EXPECT_EQ(U32At(h + 2), 54 + image) << row << ": file size";
        EXPECT_EQ(U32At(h + 6), 0u) << row << ": reserved";
        EXPECT_EQ(U32At(h + 10), 54u) << row << ": pixels at 54";
        const uint8_t* info = h + 14;
        EXPECT_EQ(U32At(info), 40u) << row;
        EXPECT_EQ(U32At(info + 4), static_cast<uint32_t>(c.width)) << row;
        EXPECT_EQ(U32At(info + 8), static_cast<uint32_t>(c.height)) << row << ": positive, bottom-up";
        EXPECT_EQ(U16At(info + 12), 1) << row << ": planes";
        EXPECT_EQ(U16At(info + 14), 16) << row << ": bits per pixel";
        EXPECT_EQ(U32At(info + 16), 0u) << row << ": BI_RGB";
        EXPECT_EQ(U32At(info + 20), image) << row << ": image size";
        for (int offset = 24; offset < 40; offset += 4)
            EXPECT_EQ(U32At(info + offset), 0u) << row << ": field at " << offset;
        BitmapLayout layout = BitmapLayoutFor(c.width, c.height, 16);
        EXPECT_EQ(layout.Stride, c.stride) << row;
        EXPECT_EQ(layout.ImageSize, image) << row;
        EXPECT_EQ(layout.FileSize, 54 + image) << row;
    }
}

TEST(LoginInput, TheCodeIsReadWithinTheInputOnly)
{
    const std::u16string thirtyTwo(32, u'7');
    struct Case {
        const char* name;
        std::vector<uint8_t> input;
        uint32_t size; // as the PC says it
        bool accepted;
        std::u16string code;
    };
    std::vector<uint8_t> unterminated = Utf16Bytes(u"123456");
    std::vector<uint8_t> odd = Utf16Bytes(u"1234");
    odd.push_back('5');
    std::vector<uint8_t> early = Utf16Bytes(u"12");
    early.push_back(0);
    early.push_back(0);
    std::vector<uint8_t> rest = Utf16Bytes(u"99");
    early.insert(early.end(), rest.begin(), rest.end());
    std::vector<uint8_t> wide = Utf16Bytes(u"\u00e9\u20ac1");
    std::vector<uint8_t> unaligned = Utf16Bytes(u"4321");
    unaligned.insert(unaligned.begin(), 0xEE);
    const Case cases[] = {
        {"size 0 is the empty code", {}, 0, true, u""},
        {"exactly size/2 units of an unterminated code", unterminated, 8, true, u"1234"},
        {"a last odd byte is no unit", odd, 9, true, u"1234"},
        {"a NUL ends the code early", early, 12, true, u"12"},
        {"units above one byte", wide, 6, true, u"\u00e9\u20ac1"},
        {"32 characters", Utf16Bytes(thirtyTwo), 64, true, thirtyTwo},
        {"33 characters are refused", Utf16Bytes(thirtyTwo + u"7"), 66, false, u""},
        {"33 units but a NUL after 32", Utf16Bytes(thirtyTwo + u'\0'), 66, true, thirtyTwo},
    };
    for (const Case& c : cases) {
        wchar16 code[kMaxAdminCodeLength + 1];
        for (wchar16& unit : code)
            unit = 0xAAAA;
        EXPECT_EQ(LoginCodeFromInput(c.input.data(), c.size, code), c.accepted) << c.name;
        EXPECT_EQ(Text(code), c.code) << c.name;
    }
    // Units at an odd address are read byte by byte.
    wchar16 code[kMaxAdminCodeLength + 1];
    EXPECT_TRUE(LoginCodeFromInput(unaligned.data() + 1, 8, code));
    EXPECT_EQ(Text(code), u"4321");
}
