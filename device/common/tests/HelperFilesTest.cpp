// Placing files and holding the autorun handlers.
#include "HandleProbe.h"
#include "Helper.h"
#include "HelperProcess.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const wchar_t *const kHandlers[] = {
    L"\\windows\\Autorun.exe",
    L"\\windows\\Autorun\\CF Card\\Autorun.exe",
    L"\\windows\\Autorun\\Storage Card\\Autorun.exe",
};

}  // namespace

TEST(CopyFileIntoPlace, CreatesTheFolderChainAndReplacesAReadOnlyFile)
{
    const wchar_t source[] = L"\\mvhelper_source.txt";
    const wchar_t destination[] = L"\\mvhelper_a\\b c\\d\\placed.txt";
    WriteFileBytes(source, "new");
    ASSERT_TRUE(CopyFileIntoPlace(source, destination));
    EXPECT_EQ("new", ReadFileBytes(destination));

    WriteFileBytes(source, "newer");
    ASSERT_TRUE(SetFileAttributesW(destination, FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(CopyFileIntoPlace(source, destination));
    EXPECT_EQ("newer", ReadFileBytes(destination));

    EXPECT_FALSE(CopyFileIntoPlace(L"\\mvhelper_missing.txt", destination));
    EXPECT_EQ("newer", ReadFileBytes(destination)) << "a missing source leaves the destination";

    DeleteFileW(destination);
    RemoveDirectoryW(L"\\mvhelper_a\\b c\\d");
    RemoveDirectoryW(L"\\mvhelper_a\\b c");
    RemoveDirectoryW(L"\\mvhelper_a");
    DeleteFileW(source);
}

TEST(BlockAutorun, HoldsTheStubsUntilReleasedAndLeavesThem)
{
    std::string stub = ReadFileBytes(BesideTest(L"Autorun.exe").c_str());
    ASSERT_FALSE(stub.empty()) << "the stub lies beside the program";
    SetFileAttributesW(kHandlers[1], FILE_ATTRIBUTE_NORMAL);
    CreateDirectoryW(L"\\windows\\Autorun", nullptr);
    CreateDirectoryW(L"\\windows\\Autorun\\CF Card", nullptr);
    WriteFileBytes(kHandlers[1], "the card handler");
    SetFileAttributesW(kHandlers[1], FILE_ATTRIBUTE_READONLY);

    BlockAutorun(1);
    long handles = OpenHandleCount();
    ASSERT_LT(0, handles);
    BlockAutorun(1);
    EXPECT_EQ(handles, OpenHandleCount()) << "a second hold holds nothing twice";
    for (const wchar_t *path : kHandlers) {
        EXPECT_FALSE(DeleteFileW(path)) << testing::PrintToString(std::wstring(path));
        HANDLE other = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                   nullptr);
        EXPECT_EQ(INVALID_HANDLE_VALUE, other) << testing::PrintToString(std::wstring(path));
        if (other != INVALID_HANDLE_VALUE)
            CloseHandle(other);
    }

    BlockAutorun(0);
    BlockAutorun(0);
    for (const wchar_t *path : kHandlers) {
        EXPECT_EQ(stub, ReadFileBytes(path)) << testing::PrintToString(std::wstring(path));
        EXPECT_TRUE(DeleteFileW(path)) << testing::PrintToString(std::wstring(path));
    }
}

// A handler that another program was reading at the hold is loaded but not
// opened; the next hold completes it (held means both handles), and the
// release still leaves nothing held.
TEST(BlockAutorun, NextHoldCompletesAHalfHeldHandler)
{
    CreateDirectoryW(L"\\windows\\Autorun", nullptr);
    CreateDirectoryW(L"\\windows\\Autorun\\CF Card", nullptr);
    CreateDirectoryW(L"\\windows\\Autorun\\Storage Card", nullptr);
    BlockAutorun(1);
    BlockAutorun(0);
    auto openAsReader = [](const wchar_t *path) {
        return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    };
    HANDLE reader = openAsReader(kHandlers[0]);
    ASSERT_NE(INVALID_HANDLE_VALUE, reader);
    BlockAutorun(1);
    CloseHandle(reader);

    BlockAutorun(1);
    HANDLE other = openAsReader(kHandlers[0]);
    EXPECT_EQ(INVALID_HANDLE_VALUE, other) << "the handler's file is held";
    if (other != INVALID_HANDLE_VALUE)
        CloseHandle(other);
    BlockAutorun(0);
    for (const wchar_t *path : kHandlers)
        EXPECT_TRUE(DeleteFileW(path)) << testing::PrintToString(std::wstring(path));
}
