// The installation blocker, the device's CAB installer and instgate.cab
// together on the simulated device: the installer stays inside the setup
// library's Install_Init until the blocker is told to stop, then the
// blocker closes the "@" dialog and ends the installer.
#include "Helper.h"
#include "HelperProcess.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct BlockerThread {
    BOOL result = FALSE;
    HANDLE thread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    static DWORD WINAPI Run(void *self)
    {
        static_cast<BlockerThread *>(self)->result = RunInstallBlocker();
        return 0;
    }
    ~BlockerThread() { CloseHandle(thread); }
};

DWORD WindowProcess(HWND window)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

}  // namespace

TEST(InstallBlocker, HoldsTheDevicesInstallerInsideInstgate)
{
    std::wstring cabPath = BesideTest(L"instgate.cab");
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(cabPath.c_str())) << "built beside us";

    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, L"MV_STOP_INSTGATE_EVENT");
    HANDLE fakeSetup = CreateEventW(nullptr, TRUE, FALSE, L"MV_FAKESETUP_EVENT");
    ResetEvent(stop);
    ResetEvent(fakeSetup);

    BlockerThread blocker;
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = FindWindow(L"Dialog", L"@")) != nullptr; }, 20000))
        << "the installer runs instgate's dialog";
    HWND installerWindow = FindWindow(L"MSWCELOAD", nullptr);
    ASSERT_NE(nullptr, installerWindow);
    DWORD installer = FindProcessIdByName(L"wceload.exe");
    EXPECT_NE(0u, installer);
    EXPECT_EQ(installer, WindowProcess(dialog));
    EXPECT_EQ(installer, WindowProcess(installerWindow));
    RECT rect;
    EXPECT_TRUE(GetWindowRect(dialog, &rect) && IsRectEmpty(&rect)) << "out of sight";
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(blocker.thread, 500)) << "held until told";

    SetEvent(stop);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(blocker.thread, 20000));
    EXPECT_TRUE(blocker.result);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(fakeSetup, 0));
    EXPECT_TRUE(WaitFor([] { return FindProcessIdByName(L"wceload.exe") == 0; }, 10000));
    EXPECT_EQ(nullptr, FindWindow(L"Dialog", L"@"));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(cabPath.c_str()))
        << "/nodelete keeps the CAB";

    ResetEvent(stop);
    CloseHandle(stop);
    CloseHandle(fakeSetup);
}
