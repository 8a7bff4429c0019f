// Calls whose device meaning differs from the desktop's, as device code makes them.
#include <windows.h>

// The desktop's own call, taken before <ce/ce.h> maps the name.
static int (WINAPI *const DesktopGetThreadPriority)(HANDLE) = GetThreadPriority;

#include "HelperProcess.h"
#include "SimState.h"

#include <ce/ce.h>

#include <gtest/gtest.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace {

INT_PTR CALLBACK EmptyDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

// A modeless dialog with the given title, from a template in memory.
HWND CreateTitledDialog(const wchar_t *title)
{
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    auto *tmpl = reinterpret_cast<DLGTEMPLATE *>(words.data());
    tmpl->style = WS_POPUP | WS_CAPTION;
    tmpl->cx = 100;
    tmpl->cy = 50;
    words.push_back(0);  // no menu
    words.push_back(0);  // the standard dialog class
    for (const wchar_t *c = title; *c; c++)
        words.push_back(*c);
    words.push_back(0);
    return CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                      reinterpret_cast<DLGTEMPLATE *>(words.data()), nullptr,
                                      EmptyDialogProc, 0);
}

HWND CreatePlainWindow(const wchar_t *title)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"CeTestPlain";
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, title, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                           nullptr, nullptr, wc.hInstance, nullptr);
}

std::wstring StartHelper(LPCWSTR application, const wchar_t *parameters,
                         PROCESS_INFORMATION *info)
{
    std::wstring params = parameters ? parameters : L"";
    *info = {};
    if (!CreateProcess(application, parameters ? &params[0] : nullptr, nullptr, nullptr, FALSE,
                       0, nullptr, nullptr, nullptr, info))
        return L"start failed";
    return L"";
}

}  // namespace

TEST(DialogClass, DeviceNameFindsAndNamesDesktopDialogs)
{
    HWND dialog = CreateTitledDialog(L"CeTest Owner Information");
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(dialog, FindWindow(L"Dialog", L"CeTest Owner Information"));
    EXPECT_EQ(dialog, FindWindow(L"dialog", L"CeTest Owner Information"));
    EXPECT_EQ(nullptr, FindWindow(L"Dialog", L"CeTest no such title"));
    wchar_t name[16];
    EXPECT_EQ(6, GetClassName(dialog, name, 16));
    EXPECT_STREQ(L"Dialog", name);
    wchar_t cut[4];
    EXPECT_EQ(3, GetClassName(dialog, cut, 4)) << "cut at the caller's capacity";
    EXPECT_STREQ(L"Dia", cut);
    DestroyWindow(dialog);

    HWND plain = CreatePlainWindow(L"CeTest plain");
    EXPECT_EQ(plain, FindWindow(L"CeTestPlain", L"CeTest plain"));
    EXPECT_EQ(11, GetClassName(plain, name, 16));
    DestroyWindow(plain);
}

TEST(Foreground, ActivateFormBringsTheWindowToTheFront)
{
    HWND first = CreatePlainWindow(L"CeTest first");
    HWND second = CreatePlainWindow(L"CeTest second");
    ASSERT_TRUE(SetForegroundWindow(second));
    HWND activate = reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(first) | 1);
    EXPECT_TRUE(SetForegroundWindow(activate));
    EXPECT_EQ(first, GetForegroundWindow());
    EXPECT_EQ(first, GetActiveWindow());
    DestroyWindow(second);
    DestroyWindow(first);
}

TEST(CreateProcessMapping, TheStartedProgramGetsExactlyTheParameters)
{
    std::wstring out = OutputPath(L"args");
    SetHelperEnvironment(L"args", out);
    struct Case {
        const wchar_t *parameters;
        const wchar_t *arguments;
    } cases[] = {
        {L"\"\\Program Files\\x.cab\" /nodelete /noui", L"\\Program Files\\x.cab\n/nodelete\n/noui\n"},
        {L"-startup", L"-startup\n"},
        {L"", L""},
        {nullptr, L""},
    };
    std::wstring helper = BesideTest(L"ce_test_helper.exe");
    for (const Case &c : cases) {
        PROCESS_INFORMATION info;
        ASSERT_EQ(L"", StartHelper(helper.c_str(), c.parameters, &info));
        EXPECT_EQ(0, WaitForExit(info));
        EXPECT_EQ(std::wstring(c.arguments), ReadText(out))
            << "parameters " << testing::PrintToString(std::wstring(c.parameters ? c.parameters : L"(none)"));
        DeleteFileW(out.c_str());
    }
}

// WinMain receives exactly the parameters, as one text.
TEST(CreateProcessMapping, WinMainGetsTheParametersAsOneText)
{
    std::wstring out = OutputPath(L"cmdline");
    SetHelperEnvironment(L"", out);
    const wchar_t *cases[] = {
        L"-afterinstall",
        L"\"\\Program Files\\Marivant\\instgate.cab\" /nodelete /noui /silent",
        L"a  b\t\"c\"",
        L"",
    };
    std::wstring helper = BesideTest(L"ce_cmdline_helper.exe");
    for (const wchar_t *parameters : cases) {
        PROCESS_INFORMATION info;
        ASSERT_EQ(L"", StartHelper(helper.c_str(), parameters, &info));
        EXPECT_EQ(0, WaitForExit(info)) << testing::PrintToString(std::wstring(parameters));
        EXPECT_EQ(std::wstring(parameters), ReadText(out))
            << testing::PrintToString(std::wstring(parameters));
        DeleteFileW(out.c_str());
    }

    // The shell's start, as programs are launched from the kiosk.
    SHELLEXECUTEINFOW shell = {};
    shell.cbSize = sizeof shell;
    shell.fMask = SEE_MASK_NOCLOSEPROCESS;
    shell.lpVerb = L"open";
    shell.lpFile = helper.c_str();
    shell.lpParameters = L"-afterinstall";
    ASSERT_TRUE(ShellExecuteExW(&shell));
    PROCESS_INFORMATION info = {};
    info.hProcess = shell.hProcess;
    EXPECT_EQ(0, WaitForExit(info));
    EXPECT_EQ(L"-afterinstall", ReadText(out)) << "shell start";
    DeleteFileW(out.c_str());
}

// A program of the device's "\windows", found by its name alone, reports
// its path in the device's form and can be ended through access 0.
TEST(CreateProcessMapping, NameAloneIsFoundInWindowsAndPathsHaveTheDeviceForm)
{
    std::wstring name = L"cetest" + std::to_wstring(GetCurrentProcessId()) + L".exe";
    std::wstring installed = L"C:\\windows\\" + name;
    ASSERT_TRUE(CopyFileW(BesideTest(L"ce_test_helper.exe").c_str(), installed.c_str(), FALSE));
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, L"CeTestWaitReady");
    SetEnvironmentVariableW(L"MV_HELPER_READY", L"CeTestWaitReady");
    SetEnvironmentVariableW(L"MV_HELPER_STOP", L"CeTestWaitStop");
    SetHelperEnvironment(L"wait", L"");

    PROCESS_INFORMATION info;
    ASSERT_EQ(L"", StartHelper(name.c_str(), nullptr, &info));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready, 20000));
    wchar_t path[MAX_PATH];
    HMODULE asProcess = reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(info.dwProcessId));
    EXPECT_LT(0u, GetModuleFileName(asProcess, path, MAX_PATH));
    EXPECT_STREQ((L"\\windows\\" + name).c_str(), path);
    EXPECT_EQ(0u, GetModuleFileName(asProcess, path, 0));

    HANDLE process = OpenProcess(0, FALSE, info.dwProcessId);
    ASSERT_NE(nullptr, process);
    EXPECT_TRUE(TerminateProcess(process, 7));
    CloseHandle(process);
    EXPECT_EQ(7, WaitForExit(info));
    CloseHandle(ready);
    DeleteFileW(installed.c_str());
}

// The device's program-files folder, in the device's form.
TEST(SpecialFolder, ProgramFilesHasTheDeviceForm)
{
    wchar_t path[MAX_PATH] = L"x";
    ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_PROGRAM_FILES, FALSE));
    EXPECT_STREQ(L"\\Program Files", path);
}

TEST(ThreadPriority, DeviceLevelsMapOntoDesktopLevels)
{
    struct Case {
        int device;
        int desktop;
    } cases[] = {{0, 15}, {1, 2}, {2, 1}, {3, 0}, {4, -1}, {5, -2}, {7, -15}};
    HANDLE self = GetCurrentThread();
    for (const Case &c : cases) {
        ASSERT_TRUE(SetThreadPriority(self, c.device)) << "device level " << c.device;
        EXPECT_EQ(c.desktop, DesktopGetThreadPriority(self)) << "device level " << c.device;
        EXPECT_EQ(c.device, GetThreadPriority(self)) << "device level " << c.device;
    }
    EXPECT_FALSE(SetThreadPriority(self, 8));
    SetThreadPriority(self, THREAD_PRIORITY_NORMAL);
}

TEST(KeyboardHook, DeviceLowLevelIdInstallsTheHook)
{
    HHOOK hook = SetWindowsHookEx(WH_KEYBOARD_LL, [](int code, WPARAM w, LPARAM l) {
        return CallNextHookEx(nullptr, code, w, l);
    }, GetModuleHandleW(nullptr), 0);
    EXPECT_NE(nullptr, hook);
    UnhookWindowsHookEx(hook);
}

TEST(WifiSignal, UioQueriesAnswerFromTheSimulatedDevice)
{
    int32_t saved = simstate::GetWifiRssi();
    ASSERT_TRUE(simstate::SetWifiRssi(-71));
    HANDLE uio = CreateFile(NDISUIO_DEVICE_NAME, 0, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, uio);

    BYTE buffer[1024];
    NDISUIO_QUERY_BINDING query = {};
    DWORD returned = 0;
    ASSERT_TRUE(DeviceIoControl(uio, IOCTL_NDISUIO_QUERY_BINDING, &query, sizeof query, buffer,
                                sizeof buffer, &returned, nullptr));
    auto *binding = reinterpret_cast<NDISUIO_QUERY_BINDING *>(buffer);
    std::wstring adapter(reinterpret_cast<wchar_t *>(buffer + binding->DeviceNameOffset),
                         binding->DeviceNameLength / sizeof(wchar_t));
    EXPECT_FALSE(adapter.empty());
    query.BindingIndex = 1;
    EXPECT_FALSE(DeviceIoControl(uio, IOCTL_NDISUIO_QUERY_BINDING, &query, sizeof query, buffer,
                                 sizeof buffer, &returned, nullptr));

    NDISUIO_QUERY_OID oid = {};
    oid.Oid = OID_802_11_RSSI;
    oid.ptcDeviceName = &adapter[0];
    ASSERT_TRUE(DeviceIoControl(uio, IOCTL_NDISUIO_QUERY_OID_VALUE, &oid, sizeof oid, &oid,
                                sizeof oid, &returned, nullptr));
    EXPECT_EQ(-71, *reinterpret_cast<LONG *>(oid.Data));
    oid.Oid = 0x0D010101;
    EXPECT_FALSE(DeviceIoControl(uio, IOCTL_NDISUIO_QUERY_OID_VALUE, &oid, sizeof oid, &oid,
                                 sizeof oid, &returned, nullptr));
    CloseHandle(uio);
    simstate::SetWifiRssi(saved);
}

TEST(ProcessSnapshot, DeviceNoHeapsFlagIsAccepted)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS | TH32CS_SNAPNOHEAPS, 0);
    ASSERT_NE(INVALID_HANDLE_VALUE, snapshot);
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    bool foundSelf = false;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        foundSelf = foundSelf || entry.th32ProcessID == GetCurrentProcessId();
    EXPECT_TRUE(foundSelf);
    EXPECT_TRUE(CloseToolhelp32Snapshot(snapshot));
}

// A key-up hot key: the device's WM_HOTKEY carries MOD_KEYUP in its
// modifiers. The key is pressed with the device's silent flag.
TEST(HotKey, KeyUpHotKeyArrivesMarkedWithKeyUp)
{
    HWND window = CreatePlainWindow(L"CeTest hot key");
    const UINT key = VK_F9;
    ASSERT_TRUE(RegisterHotKey(window, 0x78, MOD_KEYUP, key));
    keybd_event(static_cast<BYTE>(key), 0, KEYEVENTF_SILENT, 0);
    keybd_event(static_cast<BYTE>(key), 0, KEYEVENTF_KEYUP | KEYEVENTF_SILENT, 0);

    MSG msg = {};
    bool arrived = false;
    for (DWORD start = GetTickCount(); !arrived && GetTickCount() - start < 5000;) {
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
            continue;
        }
        arrived = msg.message == WM_HOTKEY;
        DispatchMessageW(&msg);
    }
    ASSERT_TRUE(arrived);
    EXPECT_EQ(window, msg.hwnd);
    EXPECT_EQ(0x78u, msg.wParam);
    EXPECT_EQ(key, HIWORD(msg.lParam));
    EXPECT_EQ(MOD_KEYUP, LOWORD(msg.lParam) & MOD_KEYUP);
    EXPECT_TRUE(UnregisterHotKey(window, 0x78));
    DestroyWindow(window);
}

namespace {

WNDPROC g_remotePrevious;
std::vector<UINT> g_remoteSeen;

// Runs in this process for the other process's window.
LRESULT CALLBACK RemoteSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    g_remoteSeen.push_back(msg);
    if (msg == WM_USER + 2)
        return 7;  // handled here alone
    LRESULT original = CallWindowProc(g_remotePrevious, hwnd, msg, wParam, lParam);
    return msg == WM_USER + 1 ? original + 1000 : original;
}

}  // namespace

TEST(RemoteSubclass, AnotherProcesssWindowRunsTheCallersProcedure)
{
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, L"CeTestRemoteReady");
    SetEnvironmentVariableW(L"MV_HELPER_READY", L"CeTestRemoteReady");
    SetHelperEnvironment(L"window", L"");
    PROCESS_INFORMATION info;
    std::wstring helper = BesideTest(L"ce_test_helper.exe");
    ASSERT_EQ(L"", StartHelper(helper.c_str(), nullptr, &info));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready, 20000));
    HWND remote = FindWindow(L"CeTestRemote", L"CeTest remote");
    ASSERT_NE(nullptr, remote);

    g_remotePrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(remote, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RemoteSubclassProc)));
    ASSERT_NE(nullptr, g_remotePrevious);
    EXPECT_EQ(1105, SendMessageW(remote, WM_USER + 1, 5, 0));
    EXPECT_EQ(7, SendMessageW(remote, WM_USER + 2, 0, 0));
    wchar_t title[32] = L"";
    SendMessageW(remote, WM_GETTEXT, 32, reinterpret_cast<LPARAM>(title));
    EXPECT_STREQ(L"CeTest remote", title) << "a message with a pointer reaches the original";
    EXPECT_EQ((std::vector<UINT>{WM_USER + 1, WM_USER + 2}), g_remoteSeen);

    SetWindowLongPtr(remote, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_remotePrevious));
    EXPECT_EQ(105, SendMessageW(remote, WM_USER + 1, 5, 0)) << "the subclass is removed";
    EXPECT_EQ(2u, g_remoteSeen.size());

    PostMessageW(remote, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, WaitForExit(info));
    CloseHandle(ready);
}
