// The running kiosk against what a person at the device does: the admin
// logon, the phone, and a program that hangs.
#include <gtest/gtest.h>

#include "ClientSession.h"


namespace {

const wchar_t TestAppProgram[] = L"C:\\Program Files\\TestApp\\testapp.exe";

AppSpec AllowedTestApp()
{
    AppSpec app;
    app.Name = "Test App";
    app.Path = TestAppPath;
    app.TitlesAction = 1;
    app.Titles = {"Forbidden"};
    return app;
}

void EndTestPrograms()
{
    for (const wchar_t *exe : {L"testapp.exe", L"cprog.exe", L"iexplore.exe", L"ctlpnl.exe"})
        EndPrograms(exe);
}

class Kiosk : public ::testing::Test {
protected:
    void SetUp() override
    {
        client.Kill();
        EndTestPrograms();
        ClearLog();
    }
    void TearDown() override
    {
        client.Kill();
        EndTestPrograms();
    }
    void Start()
    {
        WriteDeviceFile("\\windows\\wddevice.cfg", ClientSettingsXml(spec));
        ASSERT_TRUE(client.Start()) << "the kiosk desktop did not come to the front";
    }
    HANDLE Run(const wchar_t *program, const wchar_t *parameters = L"")
    {
        HANDLE process = StartDeviceProgram(program, parameters);
        started.push_back(process);
        return process;
    }
    bool DesktopInFront(DWORD ms = 5000)
    {
        return WaitFor([&] {
            client.Desktop = FindTopWindow(L"VISTREL");
            return client.Desktop && GetForegroundWindow() == client.Desktop;
        }, ms);
    }
    ~Kiosk() override
    {
        for (HANDLE h : started) {
            TerminateProcess(h, 0);
            CloseHandle(h);
        }
    }
    ClientSettingsSpec spec;
    ClientProcess client;
    std::vector<HANDLE> started;
};

// MV_ADMINLOGON_EVENT (set by the desktop's Unlock item) opens the keypad.
HWND OpenLogon(DWORD clientPid)
{
    SetNamedEvent(L"MV_ADMINLOGON_EVENT");
    HWND dialog = nullptr;
    WaitFor([&] {
        dialog = FindTopWindow(L"#32770", L"Admin Logon");
        return dialog && WindowProcess(dialog) == clientPid && IsWindowVisible(dialog) &&
               IsWindowVisible(GetDlgItem(dialog, 1003));
    }, 5000);
    return dialog;
}

void ClickControl(HWND dialog, int id)
{
    RECT r;
    GetWindowRect(GetDlgItem(dialog, id), &r);
    INPUT input[2] = {};
    for (INPUT &i : input) {
        i.type = INPUT_MOUSE;
        i.mi.dx = MulDiv((r.left + r.right) / 2, 65536, GetSystemMetrics(SM_CXSCREEN));
        i.mi.dy = MulDiv((r.top + r.bottom) / 2, 65536, GetSystemMetrics(SM_CYSCREEN));
    }
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
}

std::wstring TypedCode(HWND dialog)
{
    wchar_t text[64] = {};
    GetDlgItemTextW(dialog, 1020, text, 64);
    return text;
}

void TypeDigits(HWND dialog, const char *digits)
{
    for (const char *d = digits; *d; ++d) {
        size_t before = TypedCode(dialog).size();
        ClickControl(dialog, 1003 + (*d - '0'));
        WaitFor([&] { return TypedCode(dialog).size() != before; }, 2000);
    }
}

TEST_F(Kiosk, AdminLogonKeypadEndsTheKioskOnlyWithTheRightCode)
{
    spec.Apps = {AllowedTestApp()};
    spec.AdminCode = "2580";
    Start();
    DeviceState locked = TakeDeviceState();

    HWND dialog = OpenLogon(client.Info.dwProcessId);
    ASSERT_TRUE(dialog);
    RECT r;
    GetWindowRect(dialog, &r);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), r.right - r.left);
    EXPECT_FALSE(GetWindowLongW(dialog, GWL_STYLE) & WS_CAPTION);
    EXPECT_TRUE(WaitFor([] { return !IsWindowVisible(FindTopWindow(L"HHTaskBar")); }, 1000));
    // Kept in front: another program's window is pushed behind it at once.
    HANDLE other = Run(TestAppProgram);
    WaitFor([] { return FindTopWindow(L"MvTestApp") != nullptr; }, 5000);
    EXPECT_EQ(dialog, SteadyForeground());

    // Thirty-three digits leave thirty-two; a wrong code returns to the desktop.
    for (int i = 0; i < 33; ++i)
        SendMessageW(dialog, WM_COMMAND, 1004, 0);
    EXPECT_EQ(32u, TypedCode(dialog).size());
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, 3000));
    EXPECT_TRUE(DesktopInFront());
    EXPECT_FALSE(client.Ended(0));
    TerminateProcess(other, 0);

    // Cancel returns too.
    dialog = OpenLogon(client.Info.dwProcessId);
    ASSERT_TRUE(dialog);
    ClickControl(dialog, IDCANCEL);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, 3000));
    EXPECT_FALSE(client.Ended(500));

    // The right code typed on the keypad ends the kiosk and restores the device.
    dialog = OpenLogon(client.Info.dwProcessId);
    ASSERT_TRUE(dialog);
    TypeDigits(dialog, "2580");
    EXPECT_EQ(L"2580", TypedCode(dialog));
    ClickControl(dialog, IDOK);
    EXPECT_TRUE(client.Ended(10000));
    DeviceState after = TakeDeviceState();
    EXPECT_FALSE(after.TaskbarSubclassed) << after.Describe();
    EXPECT_TRUE(after.TaskbarVisible) << after.Describe();
    EXPECT_FALSE(after.MarkerFile) << after.Describe();
    EXPECT_NE(locked.Describe(), after.Describe());
    EXPECT_FALSE(FindTopWindow(L"VISTREL"));
}

// The phone watcher finds the phone window and brings the desktop back after
// the hang-up key is released there; with phone support off an incoming call
// is hidden and hung up.
TEST_F(Kiosk, PhoneWindowAndIncomingCall)
{
    spec.Apps = {};
    spec.PhoneEnable = 1;
    Run(L"C:\\windows\\cprog.exe");
    HWND phone = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (phone = FindTopWindow(L"MSCprog", L"Phone ")) != nullptr; }, 5000));
    Start();
    ASSERT_TRUE(WaitFor([&] { return GetPropW(phone, L"CeRemoteProxy") != nullptr; }, 5000))
        << "the phone window subclassed";
    SetForegroundWindow(phone);
    WaitFor([&] { return GetForegroundWindow() == phone; }, 2000);
    PostMessageW(phone, WM_HOTKEY, 0x73, MAKELPARAM(0x1000, 0x73));
    EXPECT_TRUE(DesktopInFront(3000));
    client.Exit();
    EXPECT_EQ(nullptr, GetPropW(phone, L"CeRemoteProxy")) << "released at the end";

    spec.PhoneEnable = 0;
    Start();
    Run(L"C:\\windows\\cprog.exe", L"/dialog \"Phone - Incoming\"");
    HWND call = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (call = FindTopWindow(L"#32770", L"Phone - Incoming")) != nullptr; }, 5000));
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(call); }, 3000)) << "the call refused";
}

// A program that stops serving its windows must not stop the policing: its
// window is closed with a time-out on every pass, and another program's
// window is still pushed back.
TEST_F(Kiosk, AHungProgramDoesNotStopThePolicing)
{
    spec.Apps = {};
    spec.DisableActiveSync = 1;
    Start();
    Run(L"C:\\windows\\iexplore.exe", L"/window ActiveSync Sync /hang");
    ASSERT_TRUE(WaitFor([] { return FindTopWindow(L"ActiveSync", L"Sync") != nullptr; }, 5000));
    Run(L"C:\\windows\\ctlpnl.exe");
    ASSERT_TRUE(WaitFor([] { return FindTopWindow(L"CtlPnl") != nullptr; }, 5000));
    EXPECT_TRUE(WaitFor([] {
        return LogHas("[Unauthorized Window] Process: \\windows\\ctlpnl.exe");
    }, 8000));
    EXPECT_TRUE(DesktopInFront(8000));
    EXPECT_TRUE(client.Exit()) << "the client still ends";
}

}  // namespace
