// Reading the admin code from the bytes of the "CODE" resource, and where
// the client's program lies on a device.
#include "AdminCodeResource.h"
#include "ClientProgramPath.h"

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

// The client lies under the device's program-files folder, whatever its
// name in the device's language: the folder as the device tells it, a
// backslash, the client's own folder and program.
TEST(ClientProgramPath, LiesUnderTheDevicesProgramFilesFolder)
{
    struct {
        const char *name;
        const wchar16 *programFiles;
        std::u16string path;
    } cases[] = {
        {"English", W16("\\Program Files"), u"\\Program Files\\Marivant\\MarivantClient.exe"},
        {"German", W16("\\Programme"), u"\\Programme\\Marivant\\MarivantClient.exe"},
        {"Spanish", W16("\\Archivos de programa"),
         u"\\Archivos de programa\\Marivant\\MarivantClient.exe"},
        {"with a closing backslash", W16("\\Programmi\\"),
         u"\\Programmi\\Marivant\\MarivantClient.exe"},
        {"the root", W16("\\"), u"\\Marivant\\MarivantClient.exe"},
        {"not ASCII", W16("\\Program\u00e1k"), u"\\Program\u00e1k\\Marivant\\MarivantClient.exe"},
    };
    for (const auto &c : cases) {
        wchar16 path[260];
        EXPECT_TRUE(ClientProgramPath(c.programFiles, path, 260)) << c.name;
        EXPECT_EQ(c.path, Units(path)) << c.name;
    }
}

TEST(ClientProgramPath, RefusesWhatNamesNoFolderOrDoesNotFit)
{
    wchar16 path[40];
    EXPECT_FALSE(ClientProgramPath(W16(""), path, 40));
    EXPECT_EQ(0, path[0]);
    // A backslash and "Marivant\MarivantClient.exe" are 28 units, the
    // terminator one more.
    EXPECT_TRUE(ClientProgramPath(W16("\\ABCDEFGHIJ"), path, 40));
    EXPECT_FALSE(ClientProgramPath(W16("\\ABCDEFGHIJK"), path, 40));
    EXPECT_EQ(0, path[0]) << "nothing of a cut path is kept";
}
