// The device's forms of paths and process command lines.
#include <ce/devicecommand.h>
#include <ce/devicepath.h>

#include <gtest/gtest.h>

#include <string>
#include <wchar.h>
#include <vector>

TEST(DevicePath, DropsOnlyTheDeviceDrive)
{
    struct Case {
        const wchar_t *given;
        const wchar_t *expected;
    } cases[] = {
        {L"C:\\Program Files\\x.exe", L"\\Program Files\\x.exe"},
        {L"c:\\windows\\Vistrel.exe", L"\\windows\\Vistrel.exe"},
        {L"\\\\?\\C:\\windows\\wceload.exe", L"\\windows\\wceload.exe"},
        {L"C:\\", L"\\"},
        {L"\\windows\\already.exe", L"\\windows\\already.exe"},
        {L"Z:\\work\\host.exe", L"Z:\\work\\host.exe"},  // not the device's drive
        {L"C:relative.exe", L"C:relative.exe"},
        {L"C", L"C"},
        {L"", L""},
    };
    for (const Case &c : cases) {
        std::wstring given = c.given;
        std::vector<wchar_t> path(given.c_str(), given.c_str() + given.size() + 1);
        ce::ToDevicePath(path.data());
        EXPECT_EQ(std::wstring(c.expected), std::wstring(path.data()))
            << "case " << ::testing::PrintToString(given);
        // Nothing of the longer path stays behind the shorter one's end.
        for (size_t i = wcslen(path.data()); i < path.size(); ++i)
            EXPECT_EQ(path[i], 0) << "case " << ::testing::PrintToString(given) << " unit " << i;
    }
}

TEST(DeviceCommandLine, QuotesTheApplicationInFrontOfTheParameters)
{
    EXPECT_EQ(L"\"\\windows\\wceload.exe\" \"\\x.cab\" /noui",
              ce::DeviceCommandLine(L"\\windows\\wceload.exe", L"\"\\x.cab\" /noui"));
    EXPECT_EQ(L"\"\\Program Files\\a b.exe\"", ce::DeviceCommandLine(L"\\Program Files\\a b.exe", L""));
    EXPECT_EQ(L"\"x.exe\"", ce::DeviceCommandLine(L"x.exe", nullptr));
}
