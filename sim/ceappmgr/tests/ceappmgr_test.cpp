// The application manager in the PC prefix: a CAB built by the CAB tool
// and named by an installation description reaches the device over the
// RAPI link and is installed there; through the installation launcher and
// the App Paths value too; without a device it gives up within its time.
#include <winsock2.h>

#include "HelperProcess.h"
#include "LinkRelay.h"
#include "LinkSession.h"
#include "TestFiles.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

struct AppManagerFixture : testing::Test {
    std::wstring id = std::to_wstring(GetCurrentProcessId());
    std::wstring work = OutputPath(L"appmgr");  // a fresh name, used as a folder
    std::wstring deviceDir = L"\\mvappmgr" + id;
    std::string content = std::string("installed through the manager\r\n\0\x80", 33);

    void SetUp() override
    {
        CreateDirectoryW(work.c_str(), nullptr);
        WriteFileBytes(work + L"\\hello.txt", content);
        std::string dir(deviceDir.begin(), deviceDir.end());
        WriteFileBytes(work + L"\\Test.inf",
                   "[CEStrings]\nAppName=Test\nInstallDir=" + dir + "\n"
                   "[SourceDisksNames]\n1=,,,.\n[SourceDisksFiles]\nhello.txt=1\n"
                   "[DestinationDirs]\nFiles=0,%InstallDir%\n"
                   "[DefaultInstall]\nCopyFiles=Files\n[Files]\nhello.txt\n");
        ASSERT_EQ(0, RunAndWait(BesideTest(L"cabtool.exe"), L"Test.inf", work));
        WriteFileBytes(work + L"\\appinstall.ini",
                   "[CEAppManager]\r\nVersion = 1.0\r\nComponent = Marivant Test\r\n\r\n"
                   "[Marivant Test]\r\nDescription = A test\r\nCabFiles = Test.cab\r\n");
        CopyFileW(BesideTest(L"cablaunch.exe").c_str(), (work + L"\\cablaunch.exe").c_str(), FALSE);
    }

    void TearDown() override
    {
        DeleteFileW(DeviceRootPath((deviceDir + L"\\hello.txt").c_str()).c_str());
        RemoveDirectoryW(DeviceRootPath(deviceDir.c_str()).c_str());
        for (const wchar_t *name : {L"hello.txt", L"Test.inf", L"Test.cab", L"appinstall.ini",
                                    L"cablaunch.exe"})
            DeleteFileW((work + L"\\" + name).c_str());
        RemoveDirectoryW(work.c_str());
    }

    // The installed file, once the device's installer has put it there,
    // and the CAB gone from the device.
    bool Installed()
    {
        std::wstring installed = DeviceRootPath((deviceDir + L"\\hello.txt").c_str());
        std::wstring sent = DeviceRootPath(L"\\windows\\temp\\Test.cab");
        std::string bytes;
        return WaitFor([&] {
            return ReadLocalFile(installed, bytes) && bytes == content &&
                   GetFileAttributesW(sent.c_str()) == INVALID_FILE_ATTRIBUTES;
        }, 30000);
    }
};

}  // namespace

TEST_F(AppManagerFixture, InstallsTheDescribedCabOnTheDevice)
{
    struct {
        const char *name;
        std::wstring program, arguments;
    } runs[] = {
        {"the manager", BesideTest(L"CEAppMgr.exe"), L"\"" + work + L"\\appinstall.ini\""},
        {"the launcher", work + L"\\cablaunch.exe", L"appinstall.ini"},
    };
    for (const auto &r : runs) {
        DeleteFileW(DeviceRootPath((deviceDir + L"\\hello.txt").c_str()).c_str());
        EXPECT_EQ(0, RunAndWait(r.program, r.arguments, work)) << r.name;
        EXPECT_TRUE(Installed()) << r.name;
    }
}

TEST_F(AppManagerFixture, FailsWithoutADeviceOrACab)
{
    SetServicePort(FreePort());
    DWORD start = GetTickCount();
    EXPECT_EQ(1, RunAndWait(BesideTest(L"CEAppMgr.exe"), L"appinstall.ini", work));
    EXPECT_LT(GetTickCount() - start, 15000u) << "gives up within its time-out";
    PointLinkAtTheDevice();

    WriteFileBytes(work + L"\\other.ini", "[CEAppManager]\r\nComponent = X\r\n[X]\r\nCabFiles = none.cab\r\n");
    EXPECT_EQ(1, RunAndWait(BesideTest(L"CEAppMgr.exe"), L"other.ini", work)) << "a missing CAB";
    DeleteFileW((work + L"\\other.ini").c_str());
    EXPECT_EQ(1, RunAndWait(BesideTest(L"CEAppMgr.exe"), L"none.ini", work)) << "no description";
    EXPECT_EQ(2, RunAndWait(BesideTest(L"CEAppMgr.exe"), L"", work)) << "no argument";
}
