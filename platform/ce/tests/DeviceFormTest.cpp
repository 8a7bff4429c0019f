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

TEST(DevicePath, GivenPathsStayInsideTheDevicesFileSystem)
{
    struct Case {
        std::string device;
        const char *local; // nullptr: refused
        uint32_t error;
    };
    const std::string longest(256, 'x'), longestLocal = "C:\\" + longest;
    const Case cases[] = {
        {"\\windows\\farctl.dll", "C:\\windows\\farctl.dll", 0},
        {"marilog.txt", "C:\\marilog.txt", 0},
        {"/windows/wddevice.cfg", "C:\\windows\\wddevice.cfg", 0},
        {"\\users\\root\\Documents\\x.txt", "C:\\users\\root\\Documents\\x.txt", 0},
        {"\\a.b\\.x\\x..txt", "C:\\a.b\\.x\\x..txt", 0},
        {"", nullptr, ce::kErrorInvalidName},
        {"C:\\windows\\win.ini", nullptr, ce::kErrorInvalidName},
        {"Z:\\etc\\passwd", nullptr, ce::kErrorInvalidName},
        {"\\\\server\\share\\x", nullptr, ce::kErrorInvalidName},
        {"//server/share/x", nullptr, ce::kErrorInvalidName},
        {"\\\\?\\C:\\x", nullptr, ce::kErrorInvalidName},
        {"file.txt:stream", nullptr, ce::kErrorInvalidName},
        {"\\..\\x.txt", nullptr, ce::kErrorInvalidName},
        {"..\\x.txt", nullptr, ce::kErrorInvalidName},
        {"\\windows\\..", nullptr, ce::kErrorInvalidName},
        {"/users/root/../../x.txt", nullptr, ce::kErrorInvalidName},
        {"\\...\\x.txt", nullptr, ce::kErrorInvalidName},
        {std::string("\\a\0b", 4), nullptr, ce::kErrorInvalidName},
        {"\\windows\\com1.txt", nullptr, ce::kErrorInvalidName},
        {"CON", nullptr, ce::kErrorInvalidName},
        {"\\nul\\x.txt", nullptr, ce::kErrorInvalidName},
        {"/Temp/Lpt9 .log", nullptr, ce::kErrorInvalidName},
        {"\\windows\\aux.x.y", nullptr, ce::kErrorInvalidName},
        {"\\CONOUT$", nullptr, ce::kErrorInvalidName},
        // Device names bare and in folders, in any case, with extensions
        // and trailing dots or spaces.
        {"nul", nullptr, ce::kErrorInvalidName},
        {"NUL.exe", nullptr, ce::kErrorInvalidName},
        {"Con.", nullptr, ce::kErrorInvalidName},
        {"com1", nullptr, ce::kErrorInvalidName},
        {"cOm9.tar.gz", nullptr, ce::kErrorInvalidName},
        {"LPT1  ", nullptr, ce::kErrorInvalidName},
        {"aux. .", nullptr, ce::kErrorInvalidName},
        {"prn..txt", nullptr, ce::kErrorInvalidName},
        {"conin$", nullptr, ce::kErrorInvalidName},
        {"ConOut$ . log", nullptr, ce::kErrorInvalidName},
        {"\\windows\\nul", nullptr, ce::kErrorInvalidName},
        {"\\Windows\\NUL.EXE", nullptr, ce::kErrorInvalidName},
        {"/temp/com1..", nullptr, ce::kErrorInvalidName},
        {"\\windows\\Lpt3 .txt", nullptr, ce::kErrorInvalidName},
        {"\\aux.\\x.txt", nullptr, ce::kErrorInvalidName},
        {"\\PRN \\x.txt", nullptr, ce::kErrorInvalidName},
        {"\\windows\\com10.txt", "C:\\windows\\com10.txt", 0},
        {"nul_x.txt", "C:\\nul_x.txt", 0},
        {"\\windows\\xnul.exe", "C:\\windows\\xnul.exe", 0},
        {"\\lpt.exe", "C:\\lpt.exe", 0},
        {"\\windows\\console.txt", "C:\\windows\\console.txt", 0},
        {"\\lpt\\com", "C:\\lpt\\com", 0},
        // C: and the path together take at most MAX_PATH - 1 units.
        {"\\" + longest, longestLocal.c_str(), 0},
        {longest, longestLocal.c_str(), 0},
        {"\\" + std::string(257, 'x'), nullptr, ce::kErrorFilenameTooLong},
        {std::string(257, 'x'), nullptr, ce::kErrorFilenameTooLong},
    };
    for (const Case &c : cases) {
        std::string local;
        uint32_t error = 0;
        bool ok = ce::DevicePathToLocal(c.device, local, error);
        EXPECT_EQ(ok, c.local != nullptr) << "case " << c.device;
        if (c.local)
            EXPECT_EQ(local, c.local) << "case " << c.device;
        else
            EXPECT_EQ(error, c.error) << "case " << c.device;
    }
}

TEST(DeviceCommandLine, QuotesTheApplicationInFrontOfTheParameters)
{
    EXPECT_EQ(L"\"\\windows\\wceload.exe\" \"\\x.cab\" /noui",
              ce::DeviceCommandLine(L"\\windows\\wceload.exe", L"\"\\x.cab\" /noui"));
    EXPECT_EQ(L"\"\\Program Files\\a b.exe\"", ce::DeviceCommandLine(L"\\Program Files\\a b.exe", L""));
    EXPECT_EQ(L"\"x.exe\"", ce::DeviceCommandLine(L"x.exe", nullptr));
}
