// The window-free part of the class library: its string, its files and the
// archive over them, and the rules by which dialog data exchange accepts
// values.
#include <classlib/ExchangeRules.h>
#include <classlib/FileArchive.h>
#include <classlib/StringClass.h>

#include <gtest/gtest.h>

#include "TestFiles.h"

#include <stdio.h>
#include <string.h>

#include <filesystem>
#include <string>
#include <vector>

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

// Searching and cutting keep to the string's bounds: starts and counts
// outside it give -1 or an empty or whole string, never a read past the end.
TEST(ClassLibString, FindCutAndReplaceKeepToTheBounds)
{
    const CString path("\\Windows\\Start Menu\\Tasks.lnk");
    const struct {
        const char* what;
        int got;
        int expected;
    } finds[] = {
        {"Find char", path.Find('\\'), 0},
        {"Find char from 1", path.Find('\\', 1), 8},
        {"Find char at the end", path.Find('k', path.GetLength() - 1), path.GetLength() - 1},
        {"Find char past the end", path.Find('k', path.GetLength()), -1},
        {"Find char negative start", path.Find('W', -1), -1},
        {"Find char absent", path.Find('#'), -1},
        {"Find text", path.Find("Menu"), 15},
        {"Find text from behind it", path.Find("Menu", 16), -1},
        {"Find empty text", path.Find("", 3), 3},
        {"Find text past the end", path.Find("lnk", 100), -1},
        {"ReverseFind", path.ReverseFind('\\'), 19},
        {"ReverseFind absent", path.ReverseFind('#'), -1},
        {"ReverseFind in empty", CString().ReverseFind('x'), -1},
    };
    for (const auto& row : finds)
        EXPECT_EQ(row.expected, row.got) << row.what;

    const CString word("Marivant");
    const struct {
        const char* what;
        CString got;
        const char* expected;
    } cuts[] = {
        {"Mid(4)", word.Mid(4), "vant"},
        {"Mid(2, 3)", word.Mid(2, 3), "riv"},
        {"Mid count past the end", word.Mid(6, 50), "nt"},
        {"Mid first past the end", word.Mid(8), ""},
        {"Mid negative first", word.Mid(-3, 2), "Ma"},
        {"Mid negative count", word.Mid(1, -1), ""},
        {"Left(3)", word.Left(3), "Mar"},
        {"Left past the end", word.Left(99), "Marivant"},
        {"Left negative", word.Left(-1), ""},
        {"Right(4)", word.Right(4), "vant"},
        {"Right past the end", word.Right(99), "Marivant"},
        {"Right(0)", word.Right(0), ""},
    };
    for (const auto& row : cuts)
        EXPECT_STREQ(row.expected, row.got) << row.what;

    CString text("a.b.c");
    EXPECT_EQ(2, text.Replace('.', '/'));
    EXPECT_STREQ("a/b/c", text);
    CString inf("kd_bkimagefile=2\nkd_bkimagefile\nx");
    EXPECT_EQ(1, inf.Replace("kd_bkimagefile=2", ""));
    EXPECT_EQ(1, inf.Replace("kd_bkimagefile", ""));
    EXPECT_STREQ("\n\nx", inf);
    // A replacement that holds the old text is not replaced again.
    CString grow("aa");
    EXPECT_EQ(2, grow.Replace("a", "aa"));
    EXPECT_STREQ("aaaa", grow);
    EXPECT_EQ(0, grow.Replace("", "x"));
    EXPECT_EQ(2, grow.Replace("aa", nullptr));
    EXPECT_STREQ("", grow);

    CString padded("  \t both ends \r\n");
    EXPECT_STREQ("both ends \r\n", CString(padded).TrimLeft());
    EXPECT_STREQ("  \t both ends", CString(padded).TrimRight());
    EXPECT_STREQ("", CString(" \t ").TrimLeft());
    EXPECT_STREQ("", CString(" \t ").TrimRight());

    EXPECT_EQ(0, CString("\\WINDOWS\\IExplore.EXE").CompareNoCase("\\windows\\iexplore.exe"));
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    EXPECT_GT(CString("abcd").CompareNoCase("ABC"), 0);
    EXPECT_LT(CString("").CompareNoCase("a"), 0);
    EXPECT_EQ(0, CString("").CompareNoCase(nullptr));
}

// Every token of a text in order, then the empty string with the position -1.
TEST(ClassLibString, TokenizeSkipsDelimitersAndEndsWithMinusOne)
{
    const struct {
        const char* text;
        const char* delimiters;
        std::vector<std::string> tokens;
    } rows[] = {
        {"27,\\Windows\\clock.exe", ",", {"27", "\\Windows\\clock.exe"}},
        {"27,a,b", ",", {"27", "a", "b"}},
        {"27", ",", {"27"}},
        {"27,", ",", {"27"}},
        {",x", ",", {"x"}},
        {",,,", ",", {}},
        {"", ",", {}},
        {"a; b;;c", "; ", {"a", "b", "c"}},
        {"whole text", "", {"whole text"}},
        {"whole text", nullptr, {"whole text"}},
    };
    for (const auto& row : rows) {
        const CString text(row.text);
        std::vector<std::string> tokens;
        int position = 0;
        for (int guard = 0; guard < 10; ++guard) {
            const CString token = text.Tokenize(row.delimiters, position);
            if (position == -1) {
                EXPECT_STREQ("", token) << "'" << row.text << "'";
                break;
            }
            tokens.push_back(std::string(token));
        }
        EXPECT_EQ(row.tokens, tokens) << "'" << row.text << "'";
        EXPECT_EQ(-1, position) << "'" << row.text << "'";
    }
    int past = -1;
    EXPECT_STREQ("", CString("a,b").Tokenize(",", past));
    EXPECT_EQ(-1, past);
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
    // A folder of the test's own: two checkouts may test at once.
    TempDir dir;
    const std::string path = dir.File("archive.bin");
    const int32_t values[] = {1, -2, 0x01020304, INT32_MIN, 7};
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store, 6);
        for (int32_t v : values)
            ar << v;
        EXPECT_TRUE(ar.Close());
    }
    const std::string bytes = ReadFileBytes(path);
    ASSERT_EQ(20u, bytes.size());
    EXPECT_EQ(std::string("\x04\x03\x02\x01"), bytes.substr(8, 4));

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
}

// Text mode writes each line feed as carriage return and line feed and
// reads them back as one; length and seek count the bytes on the disk.
TEST(ClassLibFile, TextModeLengthAndSeek)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / "classlib-text.txt").string();
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        const char text[] = "one\ntwo\r\n\nthree";
        EXPECT_TRUE(file.Write(text, sizeof text - 1));
        EXPECT_EQ(18, file.GetLength());
        EXPECT_EQ(18, file.GetPosition());
    }
    FILE* raw = fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, raw);
    char bytes[64] = {};
    EXPECT_EQ(18u, fread(bytes, 1, sizeof bytes, raw));
    fclose(raw);
    EXPECT_STREQ("one\r\ntwo\r\r\n\r\nthree", bytes);

    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeText));
    EXPECT_EQ(18, file.GetLength());
    EXPECT_EQ(0, file.GetPosition());
    // Read in pieces whose edges fall between a carriage return and its
    // line feed.
    std::string back;
    char piece[4];
    for (size_t got; (got = file.Read(piece, sizeof piece)) != 0;)
        back.append(piece, got);
    EXPECT_EQ("one\ntwo\r\n\nthree", back);

    EXPECT_EQ(13, file.Seek(-5, CFile::end));
    EXPECT_EQ(5u, file.Read(piece, 4) + file.Read(piece, 4));
    EXPECT_EQ(18, file.SeekToEnd());
    EXPECT_EQ(5, file.Seek(5, CFile::begin));
    EXPECT_EQ(7, file.Seek(2, CFile::current));
    EXPECT_EQ(-1, file.Seek(-1, CFile::begin));
    file.SeekToBegin();
    EXPECT_EQ(0, file.GetPosition());
    file.Close();
    EXPECT_EQ(-1, file.GetLength());
    EXPECT_EQ(-1, file.Seek(0, CFile::begin));

    // Opened for writing alone, an existing file is written over from its
    // start, not emptied.
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeWrite));
    EXPECT_TRUE(file.Write("ONE", 3));
    EXPECT_EQ(18, file.GetLength());
    file.Close();
    raw = fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, raw);
    EXPECT_EQ(5u, fread(bytes, 1, 5, raw));
    fclose(raw);
    EXPECT_EQ(0, memcmp("ONE\r\n", bytes, 5));
    std::filesystem::remove(path);
    EXPECT_FALSE(file.Open(path.c_str(), CFile::modeWrite));
}

} // namespace
