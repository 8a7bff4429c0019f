// Two paths are one file by what they lead to, not by how they are spelled,
// in narrow and in UTF-16 paths alike.
#include "SameFile.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

std::string ShortPath(const std::string& path)
{
    char shortPath[MAX_PATH] = {};
    const DWORD length = GetShortPathNameA(path.c_str(), shortPath, sizeof shortPath);
    return length && length < sizeof shortPath ? shortPath : "";
}

std::string Upper(std::string text)
{
    CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

std::wstring Wide(const std::string& text)
{
    std::wstring wide(text.size() + 1, L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0],
                                    static_cast<int>(wide.size())) - 1);
    return wide;
}

// The path through the drive that Wine maps onto the whole Linux file
// system (Z:), as a second drive leads to a share; empty elsewhere.
std::string OnDriveZ(const std::string& path)
{
    using UnixName = char*(CDECL*)(const wchar_t*);
    const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    char* name = unixName ? unixName(Wide(path).c_str()) : nullptr;
    if (!name)
        return "";
    std::string onZ = std::string("Z:") + name;
    HeapFree(GetProcessHeap(), 0, name);
    std::replace(onZ.begin(), onZ.end(), '/', '\\');
    return onZ;
}

TEST(SameFile, OneFileByAnyPathAndNoOtherFile)
{
    TempDir dir;
    MakeFolder(dir.File("folder"));
    const std::string file = dir.File("folder\\a long file name.cab");
    const std::string copy = dir.File("folder\\copy.cab");
    const std::string link = dir.File("link.cab");
    ASSERT_TRUE(WriteFileBytes(file, "bytes"));
    ASSERT_TRUE(WriteFileBytes(copy, "bytes"));
    ASSERT_TRUE(CreateHardLinkA(link.c_str(), file.c_str(), nullptr));
    const std::string shortName = ShortPath(file);
    ASSERT_NE("", shortName);
    ASSERT_NE(file, shortName) << "a long name has a short one";
    const struct {
        const char* what;
        std::string first, second;
        bool same;
    } rows[] = {
        {"one path", file, file, true},
        {"another letter case", file, Upper(file), true},
        {"through ..", file, dir.File("folder\\..\\folder\\a long file name.cab"), true},
        {"the short 8.3 name", file, shortName, true},
        {"a second link", file, link, true},
        {"another drive onto the same folder", file, OnDriveZ(file), true},
        {"one folder by two paths", dir.File("folder"), dir.File("folder\\..\\FOLDER"), true},
        {"a file of the same bytes", file, copy, false},
        {"a file and its folder", file, dir.File("folder"), false},
        {"a missing file", file, dir.File("folder\\missing.cab"), false},
        {"a missing file twice", dir.File("missing.cab"), dir.File("missing.cab"), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.same, SameFile(row.first.c_str(), row.second.c_str()));
        EXPECT_EQ(row.same, SameFile(Wide(row.first).c_str(), Wide(row.second).c_str()));
    }
    // A file that another holds open, sharing nothing, is still told apart.
    HANDLE held = CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_TRUE(SameFile(file.c_str(), shortName.c_str()));
    EXPECT_FALSE(SameFile(file.c_str(), copy.c_str()));
    CloseHandle(held);
}

} // namespace
