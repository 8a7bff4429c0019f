// The device's window report as the Remote Manager reads it: each text no
// further than its field, cut to the view's 255 characters, and a block too
// short to be a report not read at all.
#include "ForegroundWindowInfo.h"
#include "RemoteWindowReport.h"

#include <gtest/gtest.h>

#include <string.h>

#include <memory>
#include <string>

namespace {

template <size_t N>
void Fill(wchar16 (&field)[N], char unit, size_t count)
{
    for (size_t i = 0; i < count && i < N; ++i)
        field[i] = static_cast<wchar16>(unit);
}

// The report in a block of exactly its size, so that a read past it is one
// past the allocation.
std::unique_ptr<uint8_t[]> Block(const ForegroundWindowInfo& info)
{
    std::unique_ptr<uint8_t[]> block(new uint8_t[sizeof info]);
    memcpy(block.get(), &info, sizeof info);
    return block;
}

TEST(RemoteWindowReport, TextsComeFromTheirFieldsOnly)
{
    ForegroundWindowInfo info = {};
    Fill(info.Title, 'T', 5);
    Fill(info.ClassName, 'C', 7);
    Fill(info.ExePath, 'P', 9);
    info.WindowHandle = 0x41414141; // letters, should a text run on into them
    RemoteWindowTexts texts;
    ASSERT_TRUE(ReadWindowReport(Block(info).get(), sizeof info, texts));
    EXPECT_EQ(std::string(5, 'T'), texts.Title);
    EXPECT_EQ(std::string(7, 'C'), texts.ClassName);
    EXPECT_EQ(std::string(9, 'P'), texts.ExePath);

    // Fields without their terminator: each stops at its own end, and the
    // path, longer than the view holds, at 255 characters.
    Fill(info.Title, 'T', 64);
    Fill(info.ClassName, 'C', 64);
    Fill(info.ExePath, 'P', 260);
    ASSERT_TRUE(ReadWindowReport(Block(info).get(), sizeof info, texts));
    EXPECT_EQ(std::string(64, 'T'), texts.Title);
    EXPECT_EQ(std::string(64, 'C'), texts.ClassName);
    EXPECT_EQ(std::string(255, 'P'), texts.ExePath);
}

TEST(RemoteWindowReport, AShortBlockIsNotRead)
{
    const size_t sizes[] = {0, 4, sizeof(ForegroundWindowInfo) - 1};
    for (size_t size : sizes) {
        std::unique_ptr<uint8_t[]> block(new uint8_t[size + 1]);
        memset(block.get(), 'x', size + 1);
        RemoteWindowTexts texts;
        strcpy(texts.Title, "old");
        EXPECT_FALSE(ReadWindowReport(block.get(), size, texts)) << size;
        EXPECT_STREQ("", texts.Title) << size;
    }
    RemoteWindowTexts texts;
    EXPECT_FALSE(ReadWindowReport(nullptr, 796, texts));
}

} // namespace
