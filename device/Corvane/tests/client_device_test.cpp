// The lockdown client on the simulated device: the real program started as
// a device starts it, with the real kiosk desktop and stand-in programs,
// looked at from outside as a user and the other device programs would.
#include <gtest/gtest.h>

#include "ClientSession.h"
#include "HelperProcess.h"
#include "SimState.h"

#define CE_LAYER_IMPLEMENTATION
#include <ce/mapped.h>

#include <commctrl.h>
#include <stdlib.h>

#include <atomic>
#include <functional>
#include <set>
#include <thread>

namespace {

const wchar_t DesktopClass[] = L"VISTREL";

AppSpec TestApp()
{
    AppSpec app;
    app.Name = "Test App";
    app.Path = TestAppPath;
    return app;
}

// The device's installer held inside instgate: its "@" dialog is up.
bool InstallerHeld()
{
    return FindTopWindow(L"#32770", L"@") != nullptr;
}

class Client : public ::testing::Test {
protected:
    void SetUp() override
    {
        client.Kill();
        EndPrograms(L"testapp.exe");
        EndPrograms(L"cprog.exe");
        EndPrograms(L"wceload.exe");
        ClearLog();
        ResetShell();
        ResetPolicyValue();
        before = TakeDeviceState();
    }
    void TearDown() override
    {
        client.Kill();
        EndPrograms(L"testapp.exe");
        EndPrograms(L"cprog.exe");
        EndPrograms(L"wceload.exe");
    }
    void Start(const ClientSettingsSpec &spec, const wchar_t *commandLine = L"")
    {
        WriteDeviceFile("\\windows\\wddevice.cfg", ClientSettingsXml(spec));
        ASSERT_TRUE(client.Start(commandLine)) << "the kiosk desktop did not come to the front";
    }
    // The locked device once the kiosk desktop in front has hidden the
    // Start icon and the input-panel button, which it does as it settles.
    DeviceState LockedState()
    {
        DeviceState locked;
        WaitFor([&] {
            locked = TakeDeviceState();
            return locked.StartIconHidden && !locked.SipButtonVisible;
        }, 5000);
        return locked;
    }
    // A kiosk with an allowed program that holds the device's installer.
    void StartHoldingInstallation()
    {
        spec.Apps = {TestApp()};
        spec.DisableInstallation = 1;
        Start(spec);
        ASSERT_TRUE(WaitFor(InstallerHeld, 20000)) << "the installer held inside instgate";
    }
    ClientSettingsSpec spec;
    ClientProcess client;
    DeviceState before;
};

TEST_F(Client, LocksTheDeviceAndRestoresItOnTheExitEvent)
{
    ASSERT_EQ(0u, before.PolicyValue) << "the device starts with the prompt policy";
    spec.Apps = {TestApp()};
    Start(spec);

    DeviceState locked = LockedState();
    EXPECT_EQ(1u, locked.PolicyValue);
    EXPECT_FALSE(locked.TaskbarVisible);
    EXPECT_TRUE(locked.TaskbarSubclassed);
    EXPECT_FALSE(locked.SipButtonVisible);
    EXPECT_TRUE(locked.StartMenuSubclassed);
    EXPECT_TRUE(locked.MarkerFile);
    EXPECT_TRUE(locked.KeysDropped);
    HWND clientWindow = FindTopWindow(L"MarivantClient", L"MarivantClient");
    ASSERT_TRUE(clientWindow);
    // Placed once the launch that its activation started has returned.
    RECT rect = {};
    EXPECT_TRUE(WaitFor([&] {
        GetWindowRect(clientWindow, &rect);
        return rect.right - rect.left == GetSystemMetrics(SM_CXSCREEN) &&
               rect.bottom - rect.top == GetSystemMetrics(SM_CYSCREEN);
    }, 3000)) << rect.right << "x" << rect.bottom;
    // WM_CLOSE from another program does not close it.
    SendMessageW(clientWindow, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(clientWindow));

    ASSERT_TRUE(client.Exit());
    EXPECT_EQ(0u, client.ExitCode());
    EXPECT_FALSE(FindTopWindow(DesktopClass)) << "the kiosk desktop was closed";
    EXPECT_EQ(before.Describe(), TakeDeviceState().Describe());

    std::vector<std::string> log = ReadLogMessages();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ("Logging Started", log[0]);
    EXPECT_EQ("Marivant version: v1.0.0.0", log[1]);
    std::vector<std::string> ending = {"Taskbar cleanup", "Taskbar cleanup completed",
                                       "Showing Taskbar and Start Icon",
                                       "Closing event handles", "Reenabled StartMenu in WM 6.5",
                                       "Logging Ended", ""};
    EXPECT_EQ(ending, std::vector<std::string>(log.end() - ending.size(), log.end()));
}

TEST_F(Client, RefusesToStartWithoutAReadableSettingsFile)
{
    const struct { const char *name; const char *file; } rows[] = {
        {"no file", nullptr},
        {"broken file", "<Meta version=\"1\">\n<Main>"},
    };
    for (const auto &row : rows) {
        if (row.file)
            WriteDeviceFile("\\windows\\wddevice.cfg", row.file);
        else
            RemoveDeviceFile("\\windows\\wddevice.cfg");
        ASSERT_TRUE(client.Start(L"", false)) << row.name;
        HWND box = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            box = FindTopWindow(L"#32770", L"Error");
            return box && WindowProcess(box) == client.Info.dwProcessId;
        }, 10000)) << row.name;
        wchar_t text[64] = {};
        GetDlgItemTextW(box, 0xFFFF, text, 64);
        EXPECT_STREQ(L"Install Marivant cab again.", text) << row.name;
        EXPECT_EQ(before.Describe(), TakeDeviceState().Describe()) << row.name;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(client.Ended(5000)) << row.name;
        EXPECT_EQ(0u, client.ExitCode()) << row.name;
        EXPECT_FALSE(FindTopWindow(DesktopClass)) << row.name;
        EXPECT_FALSE(DeviceFileExists("\\marilog.txt")) << row.name;
        client.Kill();
    }
}

TEST_F(Client, CommandLineSwitchesThatEndAtOnce)
{
    spec.Apps = {TestApp()};
    spec.AskUserToLaunch = 0;
    WriteDeviceFile("\\windows\\wddevice.cfg", ClientSettingsXml(spec));
    // "-r" reboots (the simulated device records it) before anything else.
    size_t records = simstate::ReadRecords().size();
    ASSERT_TRUE(client.Start(L"-r", false));
    ASSERT_TRUE(client.Ended(10000));
    std::vector<simstate::Record> after = simstate::ReadRecords();
    ASSERT_EQ(records + 1, after.size());
    EXPECT_EQ(simstate::kRecordReboot, after.back().kind);
    client.Kill();
    // "-afterinstall" without the question asked for: no start at all.
    ASSERT_TRUE(client.Start(L"-afterinstall", false));
    ASSERT_TRUE(client.Ended(10000));
    EXPECT_EQ(0u, client.ExitCode());
    EXPECT_FALSE(DeviceFileExists("\\marilog.txt"));
    EXPECT_EQ(before.Describe(), TakeDeviceState().Describe());
}

TEST_F(Client, AfterInstallAsksAndContinueEndsTheInstaller)
{
    spec.Apps = {TestApp()};
    WriteDeviceFile("\\windows\\wddevice.cfg", ClientSettingsXml(spec));
    const struct { const char *name; int button; bool starts; } rows[] = {
        {"Cancel", IDCANCEL, false},
        {"Continue", IDOK, true},
    };
    for (const auto &row : rows) {
        // An installer held inside instgate's setup library, as during an update.
        HANDLE installer = StartDeviceProgram(
            L"C:\\windows\\wceload.exe",
            L"\"\\Program Files\\Marivant\\instgate.cab\" /nodelete /noui /silent");
        ASSERT_TRUE(WaitFor([] { return FindTopWindow(L"MSWCELOAD") != nullptr; }, 10000));
        ASSERT_TRUE(client.Start(L"-afterinstall", false)) << row.name;
        HWND prompt = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            return (prompt = FindTopWindow(L"#32770", L"Marivant Installation")) != nullptr;
        }, 10000)) << row.name;
        PostMessageW(prompt, WM_COMMAND, row.button, 0);
        if (row.starts) {
            EXPECT_TRUE(WaitFor([] { return FindTopWindow(DesktopClass) != nullptr; }, 20000));
            EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(installer, 5000)) << "installer ended";
        } else {
            EXPECT_TRUE(client.Ended(5000)) << row.name;
            EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(installer, 0)) << "installer left";
        }
        TerminateProcess(installer, 0);
        CloseHandle(installer);
        client.Kill();
    }
}

TEST_F(Client, StartsAutoStartApplicationsOnceTheDesktopRuns)
{
    AppSpec app = TestApp();
    app.AutoStart = 1;
    spec.Apps = {app};
    Start(spec);
    EXPECT_TRUE(WaitFor([] { return FindTopWindow(L"MvTestApp") != nullptr; }, 10000));
}

TEST_F(Client, SecondStartEndsTheKioskAndItself)
{
    spec.Apps = {TestApp()};
    Start(spec);
    ClientProcess second;
    ASSERT_TRUE(second.Start(L"", false));
    EXPECT_TRUE(second.Ended(15000));
    EXPECT_EQ(0u, second.ExitCode());
    EXPECT_TRUE(client.Ended(15000));
    EXPECT_FALSE(FindTopWindow(DesktopClass)) << "the kiosk desktop was closed";
    EXPECT_EQ(before.Describe(), TakeDeviceState().Describe());
    // Only the first client started a log; the second ended early.
    std::vector<std::string> log = ReadLogMessages();
    int started = 0, ended = 0;
    for (const std::string &line : log) {
        started += line == "Logging Started";
        ended += line == "Logging Ended";
    }
    EXPECT_EQ(2, started);
    EXPECT_EQ(1, ended);
}

// The processes of the program (file name) created after `since`, added
// to `seen`.
void NoteProcessesCreatedAfter(const wchar_t *exeName, const FILETIME &since, std::set<DWORD> &seen)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, exeName) != 0)
            continue;
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        FILETIME created, exited, kernel, user;
        if (process && GetProcessTimes(process, &created, &exited, &kernel, &user) &&
            CompareFileTime(&created, &since) > 0)
            seen.insert(entry.th32ProcessID);
        if (process)
            CloseHandle(process);
    }
    CloseHandle(snapshot);
}

HWND ClientWindow()
{
    return FindTopWindow(L"MarivantClient", L"MarivantClient");
}

// Every way out of the kiosk while a program's window that leaves the
// monitor nothing to return to (a shell's class, "Manila") takes the front
// again and again: the monitor asks the main thread for the desktop on
// every pass, and is often waiting for that answer when the way out
// begins. From then on (the client's backdrop gone, with its window or at
// the start of its shutdown) no desktop is started and the client ends
// without one left: every process of the desktop's program created after
// that is noted until the client has ended. The passes follow each other
// closely (as when a program sets the window-change event).
TEST_F(Client, NoDesktopStartsWhileLeaving)
{
    spec.Apps = {TestApp()};
    WriteDeviceFile("\\windows\\wddevice.cfg", ClientSettingsXml(spec));
    HANDLE windowChange = CreateEventW(nullptr, TRUE, FALSE, L"MV_WINDOW_CHANGE_EVENT");
    ASSERT_TRUE(windowChange);
    const wchar_t code[] = L"1234";
    ClientProcess second;
    const struct { const char *name; std::function<void()> leave; } ways[] = {
        {"a second start", [&] { second.Start(L"", false); }},
        {"the admin code handed over", [&] { SendAdminCode(code, sizeof code); }},
        {"WM_QUIT posted to the client's window thread",
         [] { PostThreadMessageW(GetWindowThreadProcessId(ClientWindow(), nullptr), WM_QUIT, 0, 0); }},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto &way : ways) {
            SCOPED_TRACE(way.name);
            ASSERT_TRUE(client.Start()) << "the kiosk desktop did not come to the front";
            HANDLE shell = StartDeviceProgram(L"C:\\windows\\ctlpnl.exe", L"/window Manila Shell");
            HWND manila = nullptr, backdrop = nullptr;
            ASSERT_TRUE(WaitFor([&] {
                manila = FindTopWindow(L"Manila");
                backdrop = FindTopWindow(L"#32770", L"______");
                return manila && backdrop && WindowProcess(backdrop) == client.Info.dwProcessId;
            }, 10000));
            std::set<DWORD> started;
            std::atomic<bool> leaving{true}, marked{false};
            std::thread fight([&] {
                FILETIME mark = {};
                while (leaving) {
                    SetEvent(windowChange);
                    SetForegroundWindow(manila);
                    if (!marked && !IsWindow(backdrop)) {
                        GetSystemTimeAsFileTime(&mark);
                        marked = true;
                    }
                    if (marked)
                        NoteProcessesCreatedAfter(L"Vistrel.exe", mark, started);
                    Sleep(5);
                }
            });
            // Some passes meet the program in front first.
            EXPECT_TRUE(WaitFor([] {
                return LogHas("[Unauthorized Window] Process: \\windows\\ctlpnl.exe");
            }, 10000)) << "the monitor met the program in front";
            way.leave();
            EXPECT_TRUE(client.Ended(15000));
            EXPECT_TRUE(second.Ended(15000));
            EXPECT_TRUE(WaitFor([] { return !ProgramRuns(L"Vistrel.exe"); }, 5000))
                << "a kiosk desktop left running";
            leaving = false;
            fight.join();
            EXPECT_TRUE(marked);
            EXPECT_TRUE(started.empty()) << started.size() << " kiosk desktop(s) started while leaving";
            TerminateProcess(shell, 0);
            CloseHandle(shell);
            client.Kill();
            second.Kill();
            ClearLog();
        }
    }
    CloseHandle(windowChange);
}

// The admin keypad open when the kiosk ends another way ends with it: the
// shell comes back whole and stays so, and the exit event is not kept
// waiting behind it.
TEST_F(Client, AdminKeypadEndsWithTheKioskWhicheverWayItEnds)
{
    spec.Apps = {TestApp()};
    const wchar_t code[] = L"1234";
    ClientProcess second;
    const struct { const char *name; std::function<void()> leave; } ways[] = {
        {"the admin code handed over", [&] { EXPECT_TRUE(SendAdminCode(code, sizeof code)); }},
        {"the OK command", [] { PostMessageW(ClientWindow(), WM_COMMAND, IDOK, 0); }},
        {"the exit event", [] { SetNamedEvent(L"MV_EXIT_EVENT"); }},
        {"a second start", [&] { EXPECT_TRUE(second.Start(L"", false)); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        Start(spec);
        SetNamedEvent(L"MV_ADMINLOGON_EVENT");
        HWND keypad = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            keypad = FindTopWindow(L"#32770", L"Admin Logon");
            return keypad && IsWindowVisible(keypad) && !IsWindowVisible(FindTopWindow(L"HHTaskBar"));
        }, 10000)) << "the keypad open";
        way.leave();
        EXPECT_TRUE(client.Ended(10000));
        EXPECT_TRUE(second.Ended(15000));
        EXPECT_FALSE(IsWindow(keypad));
        EXPECT_EQ(before.Describe(), TakeDeviceState().Describe());
        client.Kill();
        second.Kill();
        ResetShell();
    }
}

TEST_F(Client, AdminCodeHandOverEndsTheKioskOnlyWithTheRightCode)
{
    spec.Apps = {TestApp()};
    Start(spec);
    DeviceState locked = LockedState();
    const wchar_t wrong[] = L"9999";
    const wchar_t right[] = L"1234";
    const struct { const char *name; const void *data; DWORD size; } refused[] = {
        {"wrong code", wrong, sizeof wrong},
        {"terminator outside the payload", right, 4 * sizeof(wchar_t)},
        {"odd size", right, 5 * sizeof(wchar_t) - 1},
        {"no data", nullptr, 10},
    };
    // A code taken would start the shutdown before the send returns; the
    // state taken after it (a second's key probe) would show it.
    for (const auto &row : refused) {
        EXPECT_TRUE(SendAdminCode(row.data, row.size)) << row.name;
        EXPECT_EQ(locked.Describe(), TakeDeviceState().Describe()) << row.name;
        EXPECT_FALSE(client.Ended(0)) << row.name;
    }
    EXPECT_TRUE(SendAdminCode(right, sizeof right));
    ASSERT_TRUE(client.Ended(10000));
    EXPECT_EQ(before.Describe(), TakeDeviceState().Describe());
}

// The OK command, from a kiosk without the keyboard hook: the call and
// hang-up keys taken from the shell and the autorun handlers held.
TEST_F(Client, OkCommandEndsTheKioskAndRestoresTheDevice)
{
    HANDLE phone = StartDeviceProgram(L"C:\\windows\\cprog.exe", L"");
    ASSERT_TRUE(WaitFor([] { return FindTopWindow(L"MSCprog", L"Phone ") != nullptr; }, 10000));
    before = TakeDeviceState();
    spec.Apps = {TestApp()};
    spec.DisableKeypad = 0;
    spec.DisableAutorun = 1;
    Start(spec);
    DeviceState locked;
    EXPECT_TRUE(WaitFor([&] { return (locked = TakeDeviceState()).PhoneKeysTaken; }, 10000))
        << locked.Describe();
    EXPECT_EQ(3, locked.AutorunHandlersHeld);
    EXPECT_FALSE(locked.KeysDropped);
    PostMessageW(FindTopWindow(L"MarivantClient", L"MarivantClient"), WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(client.Ended(10000));
    EXPECT_EQ(before.Describe(), TakeDeviceState().Describe());
    std::vector<std::string> autorun = {"Disabled Autorun", "Re-enabled Autorun"};
    EXPECT_EQ(autorun, LinesAmong(ReadLogMessages(), autorun));
    TerminateProcess(phone, 0);
    CloseHandle(phone);
}

TEST_F(Client, ReloadAppliesNewSettingsAndKeepsTheLastGoodOnes)
{
    spec.Apps = {TestApp()};
    Start(spec);
    HWND clientWindow = FindTopWindow(L"MarivantClient", L"MarivantClient");
    const UINT WM_RELOADSETTINGS = WM_USER + 1000;

    // A file that cannot be read: the client keeps its list (the test
    // application stays allowed) and does not pass the reload on.
    WriteDeviceFile("\\windows\\wddevice.cfg", "<Main><Applications>");
    SendMessageW(clientWindow, WM_RELOADSETTINGS, 0, 0);
    EXPECT_TRUE(WaitFor([] { return LogHas("Settings reload failed"); }, 5000));
    HANDLE app = StartDeviceProgram(L"C:\\Program Files\\TestApp\\testapp.exe", L"");
    HWND appWindow = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (appWindow = FindTopWindow(L"MvTestApp")) != nullptr; }, 10000));
    SetForegroundWindow(appWindow);
    ASSERT_EQ(appWindow, SteadyForeground()) << "the application in front";
    // A whole policing pass meets it there and leaves it.
    ASSERT_TRUE(WaitForPolicingPass());
    EXPECT_EQ(appWindow, GetForegroundWindow());
    EXPECT_FALSE(LogHas("[Unauthorized Window]"));

    // A good file without the application: now its window is pushed back.
    spec.Apps = {};
    WriteDeviceFile("\\windows\\wddevice.cfg", ClientSettingsXml(spec));
    SendMessageW(clientWindow, WM_RELOADSETTINGS, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == client.Desktop; }, 5000));
    EXPECT_TRUE(WaitFor([] {
        return LogHas("[Unauthorized Window] Process: \\Program Files\\TestApp\\testapp.exe");
    }, 5000));
    TerminateProcess(app, 0);
    CloseHandle(app);
}

// Taps and other messages reach the taskbar one after another, as fast as
// it takes them, while the kiosk starts and ends. Each is answered, and one
// that the kiosk's procedure passes on unchanged gets the taskbar's own
// answer: also the first ones after that procedure is put in place, before
// the call that puts it there has returned. The taps fall in the strip that
// EnableTaskbar lets through, where the procedure holds its lock while the
// taskbar takes the tap; the kiosk still ends cleanly. The moments around
// the procedure's change are short, so a message falls in them only now
// and then.
TEST_F(Client, TaskbarTakesEveryTapWhileTheKioskStartsAndEnds)
{
    HWND taskbar = FindTopWindow(L"HHTaskBar");
    ASSERT_TRUE(taskbar);
    struct Tapper {
        HWND taskbar;
        UINT ping = RegisterWindowMessageW(L"MvTaskbarPing");
        volatile LONG stop = 0, taps = 0, unanswered = 0, misanswered = 0;
        static DWORD WINAPI Run(LPVOID self)
        {
            Tapper &t = *static_cast<Tapper *>(self);
            // The shell stand-in's answer to its ping.
            const DWORD_PTR taskbarAnswer = 0x7A5B;
            // Left of the close button's square, right of the title.
            int bar = GetSystemMetrics(SM_CXSCREEN) / 240 * 26;
            LPARAM at = MAKELPARAM(GetSystemMetrics(SM_CXSCREEN) - 3 * bar, bar / 2);
            while (!t.stop) {
                for (UINT msg : {UINT(WM_LBUTTONDOWN), t.ping, UINT(WM_LBUTTONUP), t.ping}) {
                    DWORD_PTR result = 0;
                    if (!SendMessageTimeoutW(t.taskbar, msg, msg == t.ping ? 0 : MK_LBUTTON, at,
                                             SMTO_NORMAL, 3000, &result))
                        InterlockedIncrement(&t.unanswered);
                    else if (msg == t.ping && result != taskbarAnswer)
                        InterlockedIncrement(&t.misanswered);
                }
                InterlockedIncrement(&t.taps);
            }
            return 0;
        }
    } tapper{taskbar};
    HANDLE thread = CreateThread(nullptr, 0, Tapper::Run, &tapper, 0, nullptr);
    ASSERT_TRUE(thread);
    spec.Apps = {TestApp()};
    spec.EnableTaskbar = 1;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        ClearLog();
        WriteDeviceFile("\\windows\\wddevice.cfg", ClientSettingsXml(spec));
        EXPECT_TRUE(client.Start());
        EXPECT_TRUE(client.Exit());
        EXPECT_EQ(0u, client.ExitCode());
        std::vector<std::string> log = ReadLogMessages();
        EXPECT_TRUE(log.size() >= 2 && log[log.size() - 2] == "Logging Ended");
        client.Kill();
    }
    tapper.stop = 1;
    WaitForSingleObject(thread, 10000);
    CloseHandle(thread);
    EXPECT_GT(tapper.taps, 100);
    EXPECT_EQ(0, tapper.unanswered);
    EXPECT_EQ(0, tapper.misanswered) << "messages that did not reach the taskbar's own procedure";
}

// A Start menu that another program holds subclassed cannot be locked: the
// log says so, and the end has nothing to put back.
TEST_F(Client, StartMenuLockLogsWhatHappened)
{
    HWND menu = FindTopWindow(L"MSSTARTMENU", L"Start");
    ASSERT_TRUE(menu);
    static WNDPROC menuProc;
    menuProc = reinterpret_cast<WNDPROC>(CeSetWindowLongPtr(
        menu, GWLP_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
            return CeCallWindowProc(menuProc, hwnd, msg, wParam, lParam);
        })));
    ASSERT_TRUE(menuProc) << "the Start menu held by this program";
    spec.Apps = {TestApp()};
    Start(spec);
    ASSERT_TRUE(client.Exit());
    CeSetWindowLongPtr(menu, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(menuProc));
    std::vector<std::string> log = ReadLogMessages();
    std::vector<std::string> lock = {"Disabled StartMenu in WM 6.5",
                                     "Unable to disable StartMenu in WM 6.5",
                                     "Reenabled StartMenu in WM 6.5"};
    EXPECT_EQ(std::vector<std::string>{"Unable to disable StartMenu in WM 6.5"},
              LinesAmong(log, lock));
}

// Held at every look for ms (by that dialog, when one is given): an end of
// the hold is not missed between two.
bool StaysHeld(DWORD ms, HWND dialog = nullptr)
{
    bool held = true;
    WaitFor([&] {
        HWND now = FindTopWindow(L"#32770", L"@");
        return !(held = held && now && (!dialog || now == dialog));
    }, ms);
    return held;
}

// installprobe.cab, which places one file when its installation goes
// through; what it placed is removed again.
struct ProbeCab {
    const wchar_t *installed = L"C:\\Program Files\\installprobe\\Autorun.exe";
    bool copied = false;
    ProbeCab()
    {
        Remove();
        const char *build = getenv("MV_BUILD_DIR");
        std::string cab = std::string("Z:") + (build ? build : "") + "/bin/installprobe.cab";
        copied = build && CopyFileA(cab.c_str(), "C:\\installprobe.cab", FALSE);
    }
    // Installs it as the device's installer would: whether it placed its file.
    bool Install()
    {
        HANDLE installer = StartDeviceProgram(L"C:\\windows\\wceload.exe",
                                              L"\\installprobe.cab /nodelete /noui /silent");
        if (installer) {
            WaitForSingleObject(installer, 20000);
            CloseHandle(installer);
        }
        bool placed = GetFileAttributesW(installed) != INVALID_FILE_ATTRIBUTES;
        Remove();
        return placed;
    }
    void Remove()
    {
        DeleteFileW(installed);
        RemoveDirectoryW(L"C:\\Program Files\\installprobe");
    }
    ~ProbeCab()
    {
        Remove();
        DeleteFileA("C:\\installprobe.cab");
    }
};

void ReloadWith(const ClientSettingsSpec &spec)
{
    WriteDeviceFile("\\windows\\wddevice.cfg", ClientSettingsXml(spec));
    const UINT WM_RELOADSETTINGS = WM_USER + 1000;
    SendMessageW(FindTopWindow(L"MarivantClient", L"MarivantClient"), WM_RELOADSETTINGS, 0, 0);
}

// With DisableInstallation the device's CAB installer is held for the whole
// kiosk: a CAB started meanwhile installs nothing. The setting rules it: a
// reload that turns it off lets the installer go, one that turns it on
// holds it again, and nothing another program does to the hold ends it;
// an installer that another program ends is held again; the update's way,
// the old admin code handed over first, lets the next CAB install.
TEST_F(Client, InstallationHoldFollowsTheSettingAndOnlyTheClientEndsIt)
{
    ProbeCab probe;
    ASSERT_TRUE(probe.copied);
    ASSERT_NO_FATAL_FAILURE(StartHoldingInstallation());
    EXPECT_FALSE(probe.Install()) << "installed while held";

    spec.DisableInstallation = 0;
    ReloadWith(spec);
    EXPECT_FALSE(InstallerHeld()) << "let go by the reload";
    EXPECT_TRUE(probe.Install()) << "installs once the setting is off";
    spec.DisableInstallation = 1;
    ReloadWith(spec);
    EXPECT_TRUE(WaitFor(InstallerHeld, 20000)) << "held again by the reload";
    EXPECT_FALSE(probe.Install()) << "installed once the setting is on again";

    const struct {
        const char *name;
        void (*attempt)();
        bool endsThatInstaller;
    } attempts[] = {
        {"the stop event set", [] { SetNamedEvent(L"MV_STOP_INSTGATE_EVENT"); }, false},
        {"the installer ended", [] { EndPrograms(L"wceload.exe"); }, true},
    };
    for (const auto &a : attempts) {
        HWND dialog = FindTopWindow(L"#32770", L"@");
        a.attempt();
        if (a.endsThatInstaller) {
            EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, 10000)) << a.name;
            EXPECT_TRUE(WaitFor(InstallerHeld, 10000)) << a.name << ": held again";
        } else {
            EXPECT_TRUE(StaysHeld(1000)) << a.name;
        }
        EXPECT_FALSE(probe.Install()) << a.name << ": installed";
    }
    const wchar_t code[] = L"1234";
    EXPECT_TRUE(SendAdminCode(code, sizeof code));
    ASSERT_TRUE(client.Ended(10000));
    EXPECT_FALSE(InstallerHeld()) << "the installer let go";
    EXPECT_TRUE(probe.Install()) << "installs after the kiosk";
}

// Any program can post or send to the installer's "@" dialog, or call on it
// what works only on a program's own windows: each form of OK and Cancel,
// keys that a dialog turns into them, closing, quitting, destroying; and
// close the installer's own window. None ends the hold: the same installer
// stays held, and a CAB started right after installs nothing.
TEST_F(Client, NothingDoneToTheInstallersDialogEndsTheHold)
{
    ProbeCab probe;
    ASSERT_TRUE(probe.copied);
    ASSERT_NO_FATAL_FAILURE(StartHoldingInstallation());
    ASSERT_TRUE(WaitFor(InstallerHeld, 20000));
    HWND dialog = FindTopWindow(L"#32770", L"@");
    auto post = [](HWND d, UINT message, WPARAM wParam, LPARAM lParam) {
        PostMessageW(d, message, wParam, lParam);
    };
    auto send = [](HWND d, UINT message, WPARAM wParam, LPARAM lParam) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(d, message, wParam, lParam, SMTO_NORMAL, 5000, &answer);
    };
    auto button = [](HWND d, int id) { return reinterpret_cast<LPARAM>(GetDlgItem(d, id)); };
    const struct {
        const char *name;
        std::function<void(HWND)> attempt;
    } attempts[] = {
        {"IDOK", [&](HWND d) { post(d, WM_COMMAND, IDOK, 0); }},
        {"IDOK as an accelerator", [&](HWND d) { post(d, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0); }},
        {"IDOK as a click", [&](HWND d) {
             post(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), button(d, IDOK));
         }},
        {"IDOK sent", [&](HWND d) { send(d, WM_COMMAND, IDOK, 0); }},
        {"IDCANCEL", [&](HWND d) { post(d, WM_COMMAND, IDCANCEL, 0); }},
        {"IDCANCEL as an accelerator", [&](HWND d) {
             post(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, 1), 0);
         }},
        {"IDCANCEL as a click", [&](HWND d) {
             post(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), button(d, IDCANCEL));
         }},
        {"Enter and Escape", [&](HWND d) {
             for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
                 post(d, WM_KEYDOWN, key, 1);
                 post(d, WM_KEYUP, key, 0xC0000001);
             }
         }},
        {"close", [&](HWND d) { post(d, WM_CLOSE, 0, 0); }},
        {"close sent", [&](HWND d) { send(d, WM_CLOSE, 0, 0); }},
        {"system close", [&](HWND d) { post(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"system close sent", [&](HWND d) { send(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"quit", [&](HWND d) { post(d, WM_QUIT, 0, 0); }},
        {"quit to its thread", [](HWND d) {
             PostThreadMessageW(GetWindowThreadProcessId(d, nullptr), WM_QUIT, 0, 0);
         }},
        {"destroy", [&](HWND d) { post(d, WM_DESTROY, 0, 0); post(d, WM_NCDESTROY, 0, 0); }},
        {"destroy sent", [&](HWND d) { send(d, WM_DESTROY, 0, 0); send(d, WM_NCDESTROY, 0, 0); }},
        {"EndDialog and DestroyWindow", [](HWND d) {
             EndDialog(d, IDOK);
             DestroyWindow(d);
         }},
        // The installer's own window, on the thread that runs the dialog.
        {"the installer's window closed", [&](HWND) {
             HWND installer = FindTopWindow(L"MSWCELOAD");
             ASSERT_NE(nullptr, installer);
             send(installer, WM_CLOSE, 0, 0);
             post(installer, WM_QUIT, 0, 0);
         }},
    };
    for (const auto &a : attempts) {
        a.attempt(dialog);
        EXPECT_FALSE(probe.Install()) << a.name << ": installed";
        ASSERT_TRUE(StaysHeld(500, dialog)) << a.name << ": the hold ended";
    }
}

// The hold is in place while the first launch still waits for the kiosk
// desktop's window (here behind a process of the desktop's name that shows
// none, which keeps the launch busy for some 75 s).
TEST_F(Client, InstallationIsHeldBeforeTheFirstLaunchReturns)
{
    const wchar_t stillStarting[] = L"C:\\Vistrel.exe";
    ASSERT_TRUE(CopyFileW(L"C:\\Program Files\\TestApp\\testapp.exe", stillStarting, FALSE));
    HANDLE windowless = StartDeviceProgram(stillStarting, L"/nowindow");
    ASSERT_TRUE(windowless);
    spec.DisableInstallation = 1;
    WriteDeviceFile("\\windows\\wddevice.cfg", ClientSettingsXml(spec));
    ASSERT_TRUE(client.Start(L"", false));
    ASSERT_TRUE(WaitFor(ClientLaunchUnderWay, 10000)) << "the launch under way";
    EXPECT_TRUE(WaitFor(InstallerHeld, 15000)) << "held during the launch";
    EXPECT_TRUE(ClientLaunchUnderWay()) << "the launch is still under way";
    TerminateProcess(windowless, 0);
    WaitForSingleObject(windowless, 5000);
    CloseHandle(windowless);
    client.Kill();
    DeleteFileW(stillStarting);
}

// A client that is killed cannot let its installer go: it stays held until
// a client starts again, and one whose settings leave installations free
// lets it go.
TEST_F(Client, AHoldLeftByAKilledClientEndsWithTheNextStart)
{
    ProbeCab probe;
    ASSERT_TRUE(probe.copied);
    ASSERT_NO_FATAL_FAILURE(StartHoldingInstallation());
    TerminateProcess(client.Info.hProcess, 1);
    ASSERT_TRUE(client.Ended(10000));
    EXPECT_TRUE(StaysHeld(1000)) << "left held";
    EXPECT_FALSE(probe.Install()) << "installed while left held";
    client.Kill();

    spec.DisableInstallation = 0;
    Start(spec);
    EXPECT_TRUE(WaitFor([] { return !InstallerHeld(); }, 10000)) << "let go at the start";
    EXPECT_TRUE(probe.Install()) << "installs in the new kiosk";
}

// With DisableActiveSync: ActiveSync running at the start is ended, the
// system is asked once (over two starts) to set the RNDIS event, and a link
// found while the kiosk runs closes ActiveSync again.
TEST_F(Client, ActiveSyncEndedAndTheRndisLinkWatched)
{
    const std::wstring rndis = L"\\\\.\\Notifications\\NamedEvents\\MV_RNDIS_FN_EVENT";
    simstate::ClearNotificationsOf(rndis);
    auto registrations = [&] {
        int n = 0;
        for (const simstate::Notification &r : simstate::ListNotifications())
            n += _wcsicmp(r.application.c_str(), rndis.c_str()) == 0 && r.event == 14;
        return n;
    };
    HANDLE sync = StartDeviceProgram(L"C:\\windows\\repllog.exe", L"");
    ASSERT_TRUE(WaitFor([] { return FindTopWindow(L"ActiveSync") != nullptr; }, 10000));
    spec.Apps = {TestApp()};
    spec.DisableActiveSync = 1;
    for (int run = 0; run < 2; ++run) {
        Start(spec);
        EXPECT_TRUE(WaitFor([&] { return registrations() > 0; }, 5000)) << "run " << run;
        if (run == 0)
            client.Exit();
    }
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(sync, 0)) << "ended at the start";
    CloseHandle(sync);
    EXPECT_TRUE(LogHas("Disabled ActiveSync"));

    sync = StartDeviceProgram(L"C:\\windows\\repllog.exe", L"");
    EXPECT_TRUE(RunDevctl(L"rndis"));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(sync, 5000)) << "ended on the link";
    CloseHandle(sync);
    // By now the second start's monitor has run, and found the first's.
    EXPECT_EQ(1, registrations());
}

// mvupd changes the settings file and has the running client reload: a key
// it enables reaches the program in front, a new admin code ends the kiosk
// and the old one no longer does, and the kiosk desktop reloads too.
TEST_F(Client, MvupdChangesReachTheRunningKiosk)
{
    auto mvupd = [](const wchar_t *arguments) {
        HANDLE tool = StartDeviceProgram(L"C:\\windows\\mvupd.exe", arguments);
        DWORD code = 1;
        bool ended = tool && WaitForSingleObject(tool, 20000) == WAIT_OBJECT_0 &&
                     GetExitCodeProcess(tool, &code);
        if (tool)
            CloseHandle(tool);
        return ended ? static_cast<int>(code) : -2;
    };
    spec.Apps = {TestApp()};
    Start(spec);
    HANDLE app = StartDeviceProgram(L"C:\\Program Files\\TestApp\\testapp.exe", L"");
    HWND appWindow = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (appWindow = FindTopWindow(L"MvTestApp")) != nullptr; }, 10000));
    // 'A' pressed at the program until it arrives there.
    auto reachesTheProgram = [&](DWORD ms) {
        return WaitFor([&] {
            SetForegroundWindow(appWindow);
            INPUT input[2] = {};
            for (INPUT &i : input) {
                i.type = INPUT_KEYBOARD;
                i.ki.wVk = 'A';
                i.ki.wScan = 0x1E;
            }
            input[1].ki.dwFlags = KEYEVENTF_KEYUP;
            SendInput(2, input, sizeof(INPUT));
            return WaitFor([&] { return GetPropW(appWindow, L"MvKey41") != nullptr; }, 300);
        }, ms);
    };
    EXPECT_FALSE(reachesTheProgram(1500)) << "disabled";
    EXPECT_EQ(0, mvupd(L"/enablekey 0x41"));
    EXPECT_TRUE(reachesTheProgram(5000)) << "enabled by mvupd";

    // One more application in the file: the desktop shows one more icon.
    HWND list = FindWindowExW(client.Desktop, nullptr, L"SysListView32", nullptr);
    ASSERT_TRUE(list);
    LRESULT icons = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    ClientSettingsSpec more = spec;
    AppSpec browser;
    browser.Name = "Browser";
    browser.Path = "\\windows\\iexplore.exe";
    more.Apps.push_back(browser);
    more.EnabledKeys = {0x41};
    WriteDeviceFile("\\windows\\wddevice.cfg", ClientSettingsXml(more));
    EXPECT_EQ(0, mvupd(L"/reload"));
    EXPECT_TRUE(WaitFor([&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == icons + 1; },
                        5000));

    EXPECT_EQ(0, mvupd(L"/changepwd 1234 5678"));
    const wchar_t oldCode[] = L"1234", newCode[] = L"5678";
    EXPECT_TRUE(SendAdminCode(oldCode, sizeof oldCode));
    EXPECT_FALSE(client.Ended(1000)) << "the old code no longer ends the kiosk";
    EXPECT_TRUE(SendAdminCode(newCode, sizeof newCode));
    EXPECT_TRUE(client.Ended(10000));
    TerminateProcess(app, 0);
    CloseHandle(app);
}

}  // namespace
