// The window-free part of the class library: its string, its archive over a
// file, and the rules by which dialog data exchange accepts values.
#include <classlib/ExchangeRules.h>
#include <classlib/FileArchive.h>
#include <classlib/StringClass.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <filesystem>
#include <string>

namespace {

TEST(ClassLibString, TrimFormatAndJoin)
{
    const struct {
        const char* text;
        const char* trimmed;
    } trims[] = {
        {"  1234\t", "1234"}, {"\r\n a b \n", "a b"}, {"   ", ""}, {"", ""}, {"x", "x"},
    };
    for (const auto& row : trims) {
        CString s(row.text);
        EXPECT_STREQ(row.trimmed, s.Trim()) << "trim of '" << row.text << "'";
    }

    CString formatted;
    std::string wide(5000, 'w');
    formatted.Format("%s|%d|%s", "a", -7, wide.c_str());
    EXPECT_EQ(static_cast<int>(wide.size()) + 5, formatted.GetLength());
    EXPECT_EQ(0, strncmp("a|-7|www", formatted, 8));

    CString joined = CString("Marivant") + " Studio";
    joined += nullptr;
    EXPECT_TRUE(joined == "Marivant Studio");
    joined.Empty();
    EXPECT_TRUE(joined.IsEmpty());
    EXPECT_TRUE(CString(nullptr) == "");
}

TEST(ClassLibExchangeRules, UnsignedTextAndCheckStates)
{
    const struct {
        const char* text;
        bool accepted;
        uint32_t value;
    } numbers[] = {
        {"0", true, 0},          {"15", true, 15},        {" 42 ", true, 42},
        {"007", true, 7},        {"4294967295", true, UINT32_MAX},
        {"4294967296", false, 0}, {"", false, 0},          {"  ", false, 0},
        {"-1", false, 0},        {"+1", false, 0},        {"12abc", false, 0},
        {"1 2", false, 0},       {"99999999999999999999", false, 0},
    };
    for (const auto& row : numbers) {
        uint32_t value = 12345;
        EXPECT_EQ(row.accepted, ParseUnsignedText(row.text, value)) << "'" << row.text << "'";
        EXPECT_EQ(row.accepted ? row.value : 12345u, value) << "'" << row.text << "'";
    }

    const int states[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}, {1000, 0}};
    for (const auto& row : states)
        EXPECT_EQ(row[1], NormalizedCheckState(row[0])) << "stored " << row[0];
}

// Values cross the buffer's edge on both sides; a short file stops the
// archive and leaves the values that it does not cover.
TEST(ClassLibArchive, StoresLittleEndianThroughItsBuffer)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / "classlib-archive.bin").string();
    const int32_t values[] = {1, -2, 0x01020304, INT32_MIN, 7};
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store, 6);
        for (int32_t v : values)
            ar << v;
        EXPECT_TRUE(ar.Close());
    }
    FILE* raw = fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, raw);
    unsigned char bytes[32] = {};
    EXPECT_EQ(20u, fread(bytes, 1, sizeof bytes, raw));
    fclose(raw);
    const unsigned char third[] = {0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(0, memcmp(third, bytes + 8, 4));

    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    CArchive ar(&file, CArchive::load, 6);
    int32_t read[6] = {0, 0, 0, 0, 0, 99};
    for (int32_t& v : read)
        ar >> v;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(values[i], read[i]) << "value " << i;
    EXPECT_EQ(99, read[5]);
    EXPECT_TRUE(ar.Failed());
    file.Close();
    std::filesystem::remove(path);
}

} // namespace
