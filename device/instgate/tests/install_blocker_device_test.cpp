// The installation blocker, the device's CAB installer and instgate.cab
// together on the simulated device: the installer stays inside the setup
// library's Install_Init until the blocker's own event stops it, then the
// blocker ends the installer.
#include "Helper.h"
#include "HelperProcess.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct BlockerThread {
    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    BOOL result = FALSE;
    HANDLE thread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    static DWORD WINAPI Run(void *self)
    {
        auto *blocker = static_cast<BlockerThread *>(self);
        blocker->result = RunInstallBlocker(blocker->stop);
        return 0;
    }
    ~BlockerThread()
    {
        SetEvent(stop);
        WaitForSingleObject(thread, 20000);
        CloseHandle(thread);
        CloseHandle(stop);
    }
};

DWORD WindowProcess(HWND window)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

// The installer's "@" dialog, once an installer other than `not` shows it.
HWND HeldDialog(DWORD notOfProcess = 0)
{
    HWND dialog = nullptr;
    WaitFor([&] {
        dialog = FindWindow(L"Dialog", L"@");
        return dialog && WindowProcess(dialog) != notOfProcess;
    }, 20000);
    return dialog && WindowProcess(dialog) != notOfProcess ? dialog : nullptr;
}

void SetNamedEvent(const wchar_t *name, bool set)
{
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, name);
    set ? SetEvent(event) : ResetEvent(event);
    CloseHandle(event);
}

}  // namespace

TEST(InstallBlocker, HoldsTheDevicesInstallerInsideInstgate)
{
    std::wstring cabPath = BesideTest(L"instgate.cab");
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(cabPath.c_str())) << "built beside us";

    HANDLE fakeSetup = CreateEventW(nullptr, TRUE, FALSE, L"MV_FAKESETUP_EVENT");
    ResetEvent(fakeSetup);
    SetNamedEvent(L"MV_STOP_INSTGATE_EVENT", false);

    BlockerThread blocker;
    HWND dialog = HeldDialog();
    ASSERT_NE(nullptr, dialog) << "the installer runs instgate's dialog";
    HWND installerWindow = FindWindow(L"MSWCELOAD", nullptr);
    ASSERT_NE(nullptr, installerWindow);
    DWORD installer = FindProcessIdByName(L"wceload.exe");
    EXPECT_NE(0u, installer);
    EXPECT_EQ(installer, WindowProcess(dialog));
    EXPECT_EQ(installer, WindowProcess(installerWindow));
    RECT rect;
    EXPECT_TRUE(GetWindowRect(dialog, &rect) && IsRectEmpty(&rect)) << "out of sight";

    // Any program can set the named event: it ends nothing.
    SetNamedEvent(L"MV_STOP_INSTGATE_EVENT", true);
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(blocker.thread, 1000)) << "held until told";
    EXPECT_TRUE(IsWindow(dialog));
    SetNamedEvent(L"MV_STOP_INSTGATE_EVENT", false);

    // A program that ends the installer: the blocker holds another at once.
    HANDLE held = OpenProcess(PROCESS_TERMINATE, FALSE, installer);
    ASSERT_NE(nullptr, held);
    TerminateProcess(held, 1);
    CloseHandle(held);
    HWND again = HeldDialog(installer);
    ASSERT_NE(nullptr, again) << "held again";
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(blocker.thread, 0));
    EXPECT_EQ(WindowProcess(again), FindProcessIdByName(L"wceload.exe"));

    SetEvent(blocker.stop);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(blocker.thread, 20000));
    EXPECT_TRUE(blocker.result);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(fakeSetup, 0));
    EXPECT_TRUE(WaitFor([] { return FindProcessIdByName(L"wceload.exe") == 0; }, 10000));
    EXPECT_EQ(nullptr, FindWindow(L"Dialog", L"@"));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(cabPath.c_str()))
        << "/nodelete keeps the CAB";
    CloseHandle(fakeSetup);
}
