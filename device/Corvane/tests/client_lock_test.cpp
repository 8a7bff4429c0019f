// The running kiosk against what a person at the device does: a table of
// attempts to leave it, the keys, the admin logon, the phone, and a program
// that hangs.
#include <gtest/gtest.h>

#include "ClientSession.h"
#include "DeviceLog.h"
#include "Finger.h"
#include "HelperProcess.h"
#include "SimState.h"

#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <functional>

namespace {

HWND OpenLogon(DWORD clientPid);

// WM_QUIT posted, as any program can, to each of the client's threads but
// the one of its window.
void PostQuitToClientThreads(DWORD clientPid)
{
    DWORD windowThread =
        GetWindowThreadProcessId(FindTopWindow(L"MarivantClient", L"MarivantClient"), nullptr);
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == clientPid && entry.th32ThreadID != windowThread)
            PostThreadMessageW(entry.th32ThreadID, WM_QUIT, 0, 0);
    CloseHandle(snapshot);
}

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

const wchar_t DesktopProgram[] = L"C:\\Program Files\\Marivant\\Vistrel.exe";
const wchar_t DesktopProgramAway[] = L"C:\\Program Files\\Marivant\\Vistrel.exe.away";

// The kiosk desktop's program taken away, as a damaged installation leaves
// it, and put back at the latest when the test ends.
struct DesktopProgramMissing {
    bool away = MoveFileExW(DesktopProgram, DesktopProgramAway, 0) != FALSE;
    void PutBack()
    {
        if (away)
            away = !MoveFileExW(DesktopProgramAway, DesktopProgram, 0);
    }
    ~DesktopProgramMissing() { PutBack(); }
};

void EndTestPrograms()
{
    for (const wchar_t *exe :
         {L"testapp.exe", L"cprog.exe", L"iexplore.exe", L"ctlpnl.exe", L"gwes.exe"})
        EndPrograms(exe);
}

// Brings the window to the front, as a tap on it would, and again whenever
// it is not there, until `until` holds: a new window's activation can fall
// between two passes while Wine reports no window in front, and the kiosk
// then never meets it in front.
bool TakesTheFront(std::function<HWND()> window, std::function<bool()> until)
{
    return WaitFor([&] {
        HWND w = window();
        if (w && GetForegroundWindow() != w)
            SetForegroundWindow(w);
        return until();
    }, 8000);
}

// The window brought to the front for keys or taps, once it takes input,
// until it holds the focus there steadily: sent before, they go elsewhere.
bool InFrontForInput(HWND window)
{
    return WaitFor([&] { return TakesInput(window); }, 10000) &&
           TakesTheFront([=] { return window; },
                         [=] { return HeldSteadily([=] { return HoldsTheFocus(window); }, 1000); });
}

// The kiosk desktop in front with the focus, its activation taken up: one
// asked for while its program was busy is not left to come later.
bool DesktopHoldsTheFocus(DWORD ms = 10000)
{
    return HeldSteadily([] { return HoldsTheFocus(FindTopWindow(L"VISTREL")); }, ms);
}

class Kiosk : public ::testing::Test {
protected:
    void SetUp() override
    {
        client.Kill();
        EndTestPrograms();
        ClearLog();
        // Left away by a run that was cut short.
        MoveFileExW(DesktopProgramAway, DesktopProgram, 0);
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
        return WaitFor([&] { return client.DesktopInFront(); }, ms);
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

// What a person or the device does, each from the kiosk as a person finds
// it: the client running, the kiosk desktop in front and, when the row asks
// for it, the allowed test program in front. The log line is one the
// attempt must add (empty: none asked for).
struct Attempt {
    const char *name;
    bool appInFront;
    std::function<void()> act;
    std::function<bool()> holds;
    const char *logLine;
};

class KioskRows : public Kiosk {
protected:
    // Restores what a row needs, whatever the row before left: the other
    // programs ended, and the kiosk started anew unless its desktop is back
    // in front.
    void Ready(bool appInFront)
    {
        EndTestPrograms();
        if (client.Ended(0) || !DesktopInFront()) {
            client.Kill();
            ClearLog();
            ASSERT_NO_FATAL_FAILURE(Start());
        }
        ASSERT_TRUE(DesktopHoldsTheFocus()) << "the kiosk desktop in front";
        logMark = ReadLogMessages().size();
        app = nullptr;
        if (!appInFront)
            return;
        Run(TestAppProgram);
        ASSERT_TRUE(WaitFor([&] { return (app = FindTopWindow(L"MvTestApp")) != nullptr; }, 5000));
        ASSERT_TRUE(InFrontForInput(app)) << "the allowed program in front";
    }
    bool LogGained(const std::string &line)
    {
        return WaitFor([&] {
            std::vector<std::string> log = ReadLogMessages();
            for (size_t i = logMark; i < log.size(); ++i)
                if (log[i].compare(0, line.size(), line) == 0)
                    return true;
            return false;
        }, 8000);
    }
    std::string NewLog()
    {
        std::vector<std::string> log = ReadLogMessages();
        std::string lines;
        for (size_t i = logMark; i < log.size(); ++i)
            lines += log[i] + "\n";
        return lines;
    }
    // How often the key reached the allowed program's window.
    UINT_PTR KeyReached(BYTE vk)
    {
        wchar_t name[16];
        swprintf(name, 16, L"MvKey%02X", vk);
        return reinterpret_cast<UINT_PTR>(GetPropW(app, name));
    }
    void RunRows(const std::vector<Attempt> &attempts)
    {
        for (const Attempt &attempt : attempts) {
            SCOPED_TRACE(attempt.name);
            ASSERT_NO_FATAL_FAILURE(Ready(attempt.appInFront));
            attempt.act();
            if (*attempt.logLine) {
                EXPECT_TRUE(LogGained(attempt.logLine)) << attempt.logLine << "\nlog:\n" << NewLog();
            }
            EXPECT_TRUE(attempt.holds());
        }
    }
    size_t logMark = 0;
    HWND app = nullptr;
};

void PressKey(BYTE vk, WORD scan)
{
    INPUT input[2] = {};
    for (INPUT &i : input) {
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = vk;
        i.ki.wScan = scan;
    }
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

// The system sounds the device played (the simulated device records them).
int Beeps()
{
    int count = 0;
    for (const simstate::Record &r : simstate::ReadRecords())
        count += r.kind == simstate::kRecordSound && r.detail == L"MessageBeep 0x0";
    return count;
}

// A tap on the taskbar as the shell's window gets it: down, then up.
void TapTaskbar(HWND taskbar, int x, int y)
{
    SendMessageW(taskbar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(taskbar, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// The window stays in front for holdMs without a break, within ms.
bool StaysInFront(std::function<HWND()> window, DWORD holdMs, DWORD ms)
{
    DWORD since = GetTickCount();
    return WaitFor([&] {
        if (GetForegroundWindow() != window())
            since = GetTickCount();
        return GetTickCount() - since >= holdMs;
    }, ms);
}

TEST_F(KioskRows, LockHoldsAgainstWhatAPersonAtTheDeviceCanDo)
{
    spec.Apps = {AllowedTestApp()};
    spec.EnabledKeys = {VK_RETURN};
    spec.EnableCallButton = 1;
    spec.EnableHangupButton = 0;
    spec.Shortcuts = {"66,Two beeps", "66", "67,Another key"};
    HWND taskbar = FindTopWindow(L"HHTaskBar");
    HWND startMenu = FindTopWindow(L"MSSTARTMENU", L"Start");
    ASSERT_TRUE(taskbar && startMenu);
    const int width = GetSystemMetrics(SM_CXSCREEN), bar = width / 240 * 26;
    DWORD desktopPid = 0;
    auto desktop = [] { return FindTopWindow(L"VISTREL"); };
    // A key that must not reach the program: an enabled key sent after it
    // arrives, and the refused one has not.
    auto swallowed = [&](BYTE vk) {
        return [&, vk] {
            PressKey(VK_RETURN, 0x1C);
            return WaitFor([&] { return KeyReached(VK_RETURN) == 1; }, 3000) && !KeyReached(vk);
        };
    };
    auto reached = [&](BYTE vk) {
        return [&, vk] { return WaitFor([&] { return KeyReached(vk) == 1; }, 3000); };
    };
    RunRows({
        {"a program that is not allowed, started by an allowed one", false,
         [&] { Run(TestAppProgram, L"/start C:\\windows\\ctlpnl.exe"); },
         [&] {
             // Pushed behind the program that started it.
             return WaitFor([] { return FindTopWindow(L"CtlPnl") != nullptr; }, 5000) &&
                    StaysInFront([] { return FindTopWindow(L"MvTestApp"); }, 1500, 10000);
         },
         "[Unauthorized Window] Process: \\windows\\ctlpnl.exe, Title: Settings, ClassName: CtlPnl"},
        {"a window with a refused title opened by an allowed program", false,
         [&] { Run(TestAppProgram, L"/owned Forbidden"); },
         [&] {
             return WaitFor([] { return !FindTopWindow(L"MvTestApp", L"Forbidden"); }, 5000) &&
                    FindTopWindow(L"MvTestApp", L"Test Application") != nullptr;
         },
         "[Unauthorized Window] Process: \\Program Files\\TestApp\\testapp.exe, Title: "
         "Forbidden, ClassName: MvTestApp"},
        {"the Start button tapped", false,
         [&] {
             TapTaskbar(taskbar, bar / 2, bar / 2);
             // The shell's own request to open, as the button would send it.
             PostMessageW(startMenu, WM_USER + 1, 0, 0);
         },
         [&] { return !WaitFor([&] { return IsWindowVisible(startMenu) != FALSE; }, 1500); }, ""},
        {"the taskbar's close button tapped, the kiosk desktop in front", false,
         [&] {
             desktopPid = WindowProcess(desktop());
             TapTaskbar(taskbar, width - bar / 2, bar / 2);
         },
         [&] { return StaysInFront(desktop, 1500, 3000) && WindowProcess(desktop()) == desktopPid; },
         ""},
        {"the taskbar's close button tapped, an allowed program in front", true,
         [&] { TapTaskbar(taskbar, width - bar / 2, bar / 2); },
         [&] {
             // The tap reaches the taskbar, which closes the program.
             return WaitFor([] { return !FindTopWindow(L"MvTestApp"); }, 5000) &&
                    StaysInFront(desktop, 1000, 5000);
         },
         ""},
        {"a disabled key pressed", true, [] { PressKey('A', 0x1E); }, swallowed('A'), "[Key] : 0x41"},
        {"a key two shortcuts name beeps twice when released", true,
         [] {
             simstate::ClearRecords();
             PressKey('B', 0x30);
         },
         [] { return WaitFor([] { return Beeps() == 2; }, 3000); }, "[Key] : 0x42"},
        {"an enabled key pressed", true, [] { PressKey(VK_RETURN, 0x1C); }, reached(VK_RETURN),
         "[Key Event] Key Code : 0xd (13)"},
        {"backspace from the input panel (scan code 0)", true, [] { PressKey(VK_BACK, 0); },
         reached(VK_BACK), "[Key Event] Key Code : 0x8 (8)"},
        {"the backspace key", true, [] { PressKey(VK_BACK, 0x0E); }, swallowed(VK_BACK),
         "[Key] : 0x8"},
        {"the call key, enabled by the phone settings", true, [] { PressKey(VK_F3, 0x3D); },
         reached(VK_F3), "[Key Event] Key Code : 0x72 (114)"},
        {"the hang-up key, not enabled", true, [] { PressKey(VK_F4, 0x3E); }, swallowed(VK_F4),
         "[Key] : 0x73"},
        {"WM_QUIT posted to the client's threads, then a disabled key pressed five times", true,
         [&] {
             PostQuitToClientThreads(client.Info.dwProcessId);
             for (int i = 0; i < 5; ++i)
                 PressKey('A', 0x1E);
         },
         [&] {
             bool dropped = swallowed('A')();
             // The admin logon, served by another of those threads, still opens.
             HWND logon = OpenLogon(client.Info.dwProcessId);
             if (logon)
                 PostMessageW(logon, WM_COMMAND, IDCANCEL, 0);
             return dropped && logon && WaitFor([&] { return !IsWindow(logon); }, 3000);
         },
         "[Key] : 0x41"},
        {"the kiosk desktop ended from outside", false,
         [&] {
             desktopPid = WindowProcess(desktop());
             EndPrograms(L"Vistrel.exe");
         },
         [&] {
             // The backdrop stands in until the desktop is started again.
             HWND backdrop = nullptr;
             return WaitFor([&] {
                        backdrop = FindTopWindow(L"#32770", L"______");
                        return backdrop && IsWindowVisible(backdrop);
                    }, 5000) &&
                    WaitFor([&] {
                        HWND now = desktop();
                        return now && WindowProcess(now) != desktopPid;
                    }, 30000) &&
                    StaysInFront(desktop, 1000, 10000);
         },
         ""},
        {"a burst of foreign windows", false,
         [&] {
             Run(L"C:\\windows\\iexplore.exe");
             Run(L"C:\\windows\\ctlpnl.exe");
             Run(L"C:\\windows\\cprog.exe", L"/owned One /owned Two /owned Three");
             // They take the front in turn, as fast as they can, until the
             // kiosk has met one of them in front.
             std::vector<HWND> burst;
             WaitFor([&] {
                 burst = {FindTopWindow(L"IExplore"), FindTopWindow(L"CtlPnl"),
                          FindTopWindow(L"MSCprog", L"Phone "), FindTopWindow(L"MSCprog", L"One"),
                          FindTopWindow(L"MSCprog", L"Two"), FindTopWindow(L"MSCprog", L"Three")};
                 return std::all_of(burst.begin(), burst.end(),
                                    [](HWND w) { return w && TakesInput(w); });
             }, 10000);
             size_t next = 0;
             WaitFor([&] {
                 SetForegroundWindow(burst[next++ % burst.size()]);
                 return next >= 3 * burst.size() &&
                        NewLog().find("[Unauthorized Window]") != std::string::npos;
             }, 5000);
         },
         [&] { return StaysInFront(desktop, 2000, 15000); },
         "[Unauthorized Window] Process: \\windows\\"},
    });
}

// The monitor's treatment of the window in front, and what it does besides:
// ActiveSync closed, the programs of a wake-up started, the desktop started
// again.
TEST_F(KioskRows, MonitorPolicesTheWindowInFront)
{
    AppSpec listed = AllowedTestApp();
    listed.TitlesAction = 2;
    listed.Titles = {"Test Application"};
    AppSpec browser;
    browser.Name = "Browser";
    browser.Path = "\\windows\\iexplore.exe";
    browser.Fullscreen = 1;
    browser.LaunchAtResume = 1;
    spec.Apps = {listed, browser};
    spec.DisableActiveSync = 1;
    auto desktop = [] { return FindTopWindow(L"VISTREL"); };
    auto window = [](const wchar_t *cls, const wchar_t *title) {
        return [=] { return FindTopWindow(cls, title); };
    };
    auto madeFullScreen = [](std::function<HWND()> w) {
        return [=] { return TakesTheFront(w, [&] { return CoversTheScreen(w()); }); };
    };
    // In front and left as the program made it.
    auto keptAsItIs = [&](std::function<HWND()> w) {
        return [=] {
            return TakesTheFront(w, [&] { return GetForegroundWindow() == w(); }) &&
                   StaysInFront(w, 2000, 8000) && !CoversTheScreen(w());
        };
    };
    // Out of the front for good: something else holds it.
    auto keptBack = [](std::function<HWND()> w) {
        return [=] {
            HWND kept = w();
            DWORD since = GetTickCount();
            return kept && WaitFor([&] {
                HWND front = GetForegroundWindow();
                if (!front || front == kept)
                    since = GetTickCount();
                return GetTickCount() - since >= 1500;
            }, 10000);
        };
    };
    // A program's dialog titled as a system one, brought to the front until
    // that dialog itself, not the program's main window, is met and logged.
    auto lookAlikeInFront = [&](const wchar_t *title, const char *logged) {
        return [=, &window] {
            Run(L"C:\\windows\\cprog.exe", (std::wstring(L"/dialog ") + title).c_str());
            TakesTheFront(window(L"#32770", title),
                          [&] { return NewLog().find(logged) != std::string::npos; });
        };
    };
    DWORD desktopPid = 0;
    RunRows({
        {"an allowed program's window is made full-screen", false, [&] { Run(TestAppProgram); },
         madeFullScreen(window(L"MvTestApp", nullptr)), ""},
        {"an entry marked Fullscreen keeps its window as the program made it", false,
         [&] { Run(L"C:\\windows\\iexplore.exe"); }, keptAsItIs(window(L"IExplore", nullptr)), ""},
        {"a window with an OK button in its caption keeps its size", false,
         [&] { Run(TestAppProgram, L"/okbutton"); }, keptAsItIs(window(L"MvTestApp", nullptr)), ""},
        {"a title the program's entry does not list is closed", false,
         [&] { Run(TestAppProgram, L"/owned Other"); },
         [] {
             return WaitFor([] { return !FindTopWindow(L"MvTestApp", L"Other"); }, 5000) &&
                    FindTopWindow(L"MvTestApp", L"Test Application") != nullptr;
         },
         "[Unauthorized Window] Process: \\Program Files\\TestApp\\testapp.exe, Title: Other, "
         "ClassName: MvTestApp"},
        {"the Today screen in front", false,
         [] { SetForegroundWindow(FindTopWindow(L"DesktopExplorerWindow")); },
         [&] { return StaysInFront(desktop, 1000, 5000); }, ""},
        {"the system's password dialog is permitted", false,
         [&] { Run(L"C:\\windows\\gwes.exe", L"/dialog Password"); },
         madeFullScreen(window(L"#32770", L"Password")), ""},
        {"another program's password dialog in front is pushed back", false,
         lookAlikeInFront(L"Password", "Title: Password"),
         [&] { return StaysInFront(desktop, 1500, 10000); },
         "[Unauthorized Window] Process: \\windows\\cprog.exe, Title: Password"},
        {"a program's hidden password dialog does not stop the policing", false,
         [&] {
             Run(TestAppProgram, L"/dialog Password /hiddendialogs");
             WaitFor([] { return FindTopWindow(L"#32770", L"Password") != nullptr; }, 5000);
             Run(L"C:\\windows\\ctlpnl.exe");
             TakesTheFront(window(L"CtlPnl", nullptr), [&] {
                 return NewLog().find("[Unauthorized Window]") != std::string::npos;
             });
         },
         keptBack(window(L"CtlPnl", nullptr)),
         "[Unauthorized Window] Process: \\windows\\ctlpnl.exe, Title: Settings"},
        {"the system's unlock dialog is permitted", false,
         [&] { Run(L"C:\\windows\\gwes.exe", L"/dialog Unlock"); },
         madeFullScreen(window(L"#32770", L"Unlock")), ""},
        {"another program's unlock dialog is not", false,
         lookAlikeInFront(L"Unlock", "Title: Unlock"),
         [&] { return StaysInFront(desktop, 1500, 10000); },
         "[Unauthorized Window] Process: \\windows\\cprog.exe, Title: Unlock"},
        {"ActiveSync's window is closed", false,
         [&] { Run(L"C:\\windows\\ctlpnl.exe", L"/window ActiveSync Sync"); },
         [] {
             return WaitFor([] { return FindTopWindow(L"ActiveSync") != nullptr; }, 5000) &&
                    WaitFor([] { return !FindTopWindow(L"ActiveSync"); }, 5000);
         },
         ""},
        {"an allowed window left in front is left alone after six passes", true, [] {},
         [&] {
             // Moved back to the full screen while the limit is not reached.
             int restored = 0;
             while (WaitFor([&] { return CoversTheScreen(app); }, 1500) && restored < 20) {
                 ++restored;
                 MoveWindow(app, 0, 0, GetSystemMetrics(SM_CXSCREEN) / 2,
                            GetSystemMetrics(SM_CYSCREEN) / 2, TRUE);
             }
             return restored >= 2 && restored <= 7 && GetForegroundWindow() == app;
         },
         ""},
        {"the programs marked for it are started at a wake-up", false,
         [] { RunDevctl(L"wakeup"); },
         [] { return WaitFor([] { return FindTopWindow(L"IExplore") != nullptr; }, 5000); }, ""},
        {"the kiosk desktop is started again only once no allowed program runs", true,
         [&] {
             desktopPid = WindowProcess(desktop());
             EndPrograms(L"Vistrel.exe");
         },
         [&] {
             // Longer than the wait for a running program that precedes a relaunch.
             bool waited = !WaitFor([&] { return desktop() != nullptr; }, 10500);
             EndPrograms(L"testapp.exe");
             return waited &&
                    WaitFor([&] { return desktop() && WindowProcess(desktop()) != desktopPid; },
                            30000) &&
                    StaysInFront(desktop, 1000, 10000);
         },
         ""},
    });
}

// MV_ADMINLOGON_EVENT (set by the desktop's Unlock item) opens the keypad;
// a tap waits until it stands in front with the focus.
HWND OpenLogon(DWORD clientPid)
{
    SetNamedEvent(L"MV_ADMINLOGON_EVENT");
    HWND dialog = nullptr;
    WaitFor([&] {
        dialog = FindTopWindow(L"#32770", L"Admin Logon");
        return dialog && WindowProcess(dialog) == clientPid &&
               IsWindowVisible(GetDlgItem(dialog, 1003)) && TakesInput(dialog);
    }, 10000);
    return dialog && HeldSteadily([&] { return HoldsTheFocus(dialog); }, 5000) ? dialog : nullptr;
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
        TapControlInFront(GetDlgItem(dialog, 1003 + (*d - '0')));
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
    const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT r;
    GetWindowRect(dialog, &r);
    EXPECT_TRUE(EqualRect(&screen, &r)) << r.left << "," << r.top << " " << r.right << "x" << r.bottom;
    EXPECT_FALSE(GetWindowLongW(dialog, GWL_STYLE) & WS_CAPTION);
    // Every key within the screen, where a finger reaches it.
    for (int id : {IDOK, IDCANCEL, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012}) {
        RECT key, inside;
        GetWindowRect(GetDlgItem(dialog, id), &key);
        IntersectRect(&inside, &key, &screen);
        EXPECT_TRUE(EqualRect(&inside, &key)) << "control " << id;
    }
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
    // Gone before the next logon: its window's end moves the focus.
    TerminateProcess(other, 0);
    WaitForSingleObject(other, 5000);
    EXPECT_TRUE(DesktopHoldsTheFocus());

    // Cancel returns too.
    dialog = OpenLogon(client.Info.dwProcessId);
    ASSERT_TRUE(dialog);
    TapControlInFront(GetDlgItem(dialog, IDCANCEL));
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, 3000));
    EXPECT_FALSE(client.Ended(500));
    EXPECT_TRUE(DesktopHoldsTheFocus());

    // The right code typed on the keypad ends the kiosk and restores the device.
    dialog = OpenLogon(client.Info.dwProcessId);
    ASSERT_TRUE(dialog);
    TypeDigits(dialog, "2580");
    EXPECT_EQ(L"2580", TypedCode(dialog));
    TapControlInFront(GetDlgItem(dialog, IDOK));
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
    ASSERT_TRUE(TakesTheFront([&] { return phone; }, [&] { return GetForegroundWindow() == phone; }))
        << "the phone window in front";
    PostMessageW(phone, WM_HOTKEY, 0x73, MAKELPARAM(0x1000, 0x73));
    EXPECT_TRUE(DesktopInFront(3000));
    client.Exit();
    EXPECT_EQ(nullptr, GetPropW(phone, L"CeRemoteProxy")) << "released at the end";

    spec.PhoneEnable = 0;
    ClearLog();
    Start();
    Run(L"C:\\windows\\cprog.exe", L"/dialog \"Phone - Incoming\"");
    HWND call = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (call = FindTopWindow(L"#32770", L"Phone - Incoming")) != nullptr; }, 5000));
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(call); }, 3000)) << "the call refused";
    // The hang-up key pressed and released: the client's own hook sees both.
    EXPECT_TRUE(WaitFor([] {
        std::vector<std::string> log = ReadLogMessages();
        return std::count(log.begin(), log.end(), "[Key Event] Key Code : 0x73 (115)") >= 2;
    }, 3000)) << "the call hung up";
}

// A program that stops serving its windows must not stop the policing: its
// window is asked to close without waiting for the answer, and another
// program's window is still pushed back.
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

// How the monitor's WM_CLOSE reached a window of this program: sent with
// the monitor waiting for the answer, or without.
std::atomic<int> g_closesAwaited, g_closesNotWaitedFor;

LRESULT CALLBACK CloseRecorderProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_CLOSE)
        return DefWindowProcW(window, msg, wParam, lParam);
    DWORD how = InSendMessageEx(nullptr);
    if (how & ISMEX_NOTIFY)
        ++g_closesNotWaitedFor;
    else if (how & ISMEX_SEND)
        ++g_closesAwaited;
    DestroyWindow(window);
    return 0;
}

// A window of ActiveSync's class, served by a thread of its own until it is
// closed or the thread is told to quit.
DWORD WINAPI ActiveSyncWindowThread(LPVOID)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CloseRecorderProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ActiveSync";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, L"ActiveSync", L"Sync", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    MSG msg;
    while (IsWindow(window) && GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    DestroyWindow(window);
    UnregisterClassW(L"ActiveSync", wc.hInstance);
    return 0;
}

// A window of another program that the monitor closes (here one of
// ActiveSync's class) is asked without the monitor waiting for its answer:
// a program that answers slowly does not slow the policing down.
TEST_F(Kiosk, WindowsAreClosedWithoutWaitingForTheirAnswer)
{
    spec.Apps = {};
    spec.DisableActiveSync = 1;
    ASSERT_NO_FATAL_FAILURE(Start());
    g_closesAwaited = g_closesNotWaitedFor = 0;
    DWORD threadId = 0;
    HANDLE program = CreateThread(nullptr, 0, ActiveSyncWindowThread, nullptr, 0, &threadId);
    ASSERT_TRUE(program);
    EXPECT_TRUE(WaitFor([] { return g_closesAwaited + g_closesNotWaitedFor > 0; }, 5000))
        << "closed";
    PostThreadMessageW(threadId, WM_QUIT, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(program, 5000));
    CloseHandle(program);
    EXPECT_EQ(0, g_closesAwaited) << "times the monitor waited for the answer";
}

// The first launch finds no kiosk desktop: the client polices all the same,
// serves the logon and exit events, and starts the desktop once its program
// is back.
TEST_F(Kiosk, AFailedFirstLaunchStillPolicesAndRelaunchesTheDesktop)
{
    spec.Apps = {AllowedTestApp()};
    WriteDeviceFile("\\windows\\wddevice.cfg", ClientSettingsXml(spec));
    DesktopProgramMissing missing;
    ASSERT_TRUE(missing.away);
    // An allowed program runs: the policing goes on as in a kiosk.
    Run(TestAppProgram);
    ASSERT_TRUE(WaitFor([] { return FindTopWindow(L"MvTestApp") != nullptr; }, 5000));
    ASSERT_TRUE(client.Start(L"", false));
    ASSERT_TRUE(WaitFor([] { return FindTopWindow(L"MarivantClient", L"MarivantClient"); }, 10000));
    Run(L"C:\\windows\\ctlpnl.exe");
    EXPECT_TRUE(TakesTheFront([] { return FindTopWindow(L"CtlPnl"); }, [] {
        return LogHas("[Unauthorized Window] Process: \\windows\\ctlpnl.exe");
    })) << "a program that is not allowed pushed back";
    HWND dialog = OpenLogon(client.Info.dwProcessId);
    ASSERT_TRUE(dialog) << "the admin logon";
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, 3000));
    EXPECT_TRUE(client.Exit()) << "the exit event";
    client.Kill();
    EndTestPrograms();

    // No allowed program runs: the backdrop stands in until the desktop,
    // its program put back, is started.
    ASSERT_TRUE(client.Start(L"", false));
    ASSERT_TRUE(WaitFor([] {
        HWND backdrop = FindTopWindow(L"#32770", L"______");
        return backdrop && IsWindowVisible(backdrop);
    }, 10000)) << "the backdrop";
    // The monitor has begun to wait for an allowed program (some nine
    // seconds), at the end of which it starts the desktop, its program now
    // back. The admin logon does not wait for the end of that pause: the
    // keypad comes while no desktop has been started.
    missing.PutBack();
    SetNamedEvent(L"MV_ADMINLOGON_EVENT");
    HWND keypad = nullptr;
    EXPECT_TRUE(WaitFor([&] {
        keypad = FindTopWindow(L"#32770", L"Admin Logon");
        return keypad && WindowProcess(keypad) == client.Info.dwProcessId;
    }, 20000)) << "the keypad";
    EXPECT_FALSE(ProgramRuns(L"Vistrel.exe")) << "the keypad came only after the pause";
    PostMessageW(keypad, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(keypad); }, 3000));
    EXPECT_TRUE(WaitFor([&] { return client.DesktopInFront(); }, 30000)) << "the desktop started";
}

// The client's own full-screen windows do not stay over the kiosk desktop
// in front, whatever raised them: a show of the backdrop taken up after the
// desktop came to the front, or the main window raised with the backdrop it
// owns. Covered, the desktop would keep the front, unpoliced, while every
// tap reached the blank window.
TEST_F(Kiosk, TheClientsOwnWindowsDoNotStayOverTheKioskDesktop)
{
    spec.Apps = {};
    Start();
    HWND backdrop = FindTopWindow(L"#32770", L"______");
    HWND main = FindTopWindow(L"MarivantClient", L"MarivantClient");
    HWND desktop = FindTopWindow(L"VISTREL");
    ASSERT_TRUE(backdrop && main && desktop);
    ASSERT_TRUE(DesktopHoldsTheFocus());
    const POINT middle = {GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
    const auto onTop = [&] { return GetAncestor(WindowFromPoint(middle), GA_ROOT); };
    const auto desktopOnTop = [&] { return onTop() == desktop; };
    const auto coveredBy = [&] {
        char name[64] = {}, title[64] = {};
        GetClassNameA(onTop(), name, 64);
        GetWindowTextA(onTop(), title, 64);
        return std::string("the desktop covered by ") + name + " \"" + title + "\"";
    };
    EXPECT_TRUE(HeldSteadily(desktopOnTop, 3000)) << "after the start: " << coveredBy();
    const struct {
        const char *how;
        HWND window;
        UINT flags;
    } raises[] = {
        {"the backdrop shown on top", backdrop, SWP_SHOWWINDOW},
        {"the backdrop raised while shown", backdrop, 0},
        {"the main window raised", main, 0},
    };
    for (const auto &raise : raises) {
        SetWindowPos(raise.window, HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | raise.flags);
        EXPECT_TRUE(IsWindowVisible(raise.window)) << raise.how;
        EXPECT_TRUE(HeldSteadily(desktopOnTop, 3000)) << raise.how << ": " << coveredBy();
    }
    // Brought to the front, as the monitor does while no allowed program
    // runs: the desktop comes back in front, on top.
    SetForegroundWindow(backdrop);
    EXPECT_TRUE(DesktopHoldsTheFocus()) << "the desktop back in front";
    EXPECT_TRUE(HeldSteadily(desktopOnTop, 3000)) << coveredBy();
}

// While the main thread waits for the kiosk desktop's window (here behind a
// process of the desktop's name that shows none), a disabled key is dropped
// all the same: the hook does not wait on that thread.
TEST_F(KioskRows, DisabledKeysAreDroppedWhileTheDesktopIsLaunched)
{
    spec.Apps = {AllowedTestApp()};
    spec.EnabledKeys = {VK_RETURN};
    WriteDeviceFile("\\windows\\wddevice.cfg", ClientSettingsXml(spec));
    const wchar_t stillStarting[] = L"C:\\Vistrel.exe";
    ASSERT_TRUE(CopyFileW(TestAppProgram, stillStarting, FALSE));
    HANDLE windowless = Run(stillStarting, L"/nowindow");
    Run(TestAppProgram);
    ASSERT_TRUE(WaitFor([&] { return (app = FindTopWindow(L"MvTestApp")) != nullptr; }, 5000));
    ASSERT_TRUE(client.Start(L"", false));
    ASSERT_TRUE(WaitFor(ClientLaunchUnderWay, 10000));
    // The desktop's own window, once up, takes the front from it.
    ASSERT_TRUE(WaitFor([] {
        HWND desktop = FindTopWindow(L"VISTREL");
        return desktop && TakesInput(desktop);
    }, 20000)) << "the desktop's window up";
    ASSERT_TRUE(InFrontForInput(app));
    PressKey('A', 0x1E);
    PressKey(VK_RETURN, 0x1C);
    EXPECT_TRUE(WaitFor([&] { return KeyReached(VK_RETURN) == 1; }, 10000));
    EXPECT_EQ(0u, KeyReached('A'));
    EXPECT_TRUE(ClientLaunchUnderWay()) << "the keys came while the launch went on";
    // Once that process is gone, the launch finds the desktop.
    TerminateProcess(windowless, 0);
    WaitForSingleObject(windowless, 5000);
    EXPECT_TRUE(WaitFor([&] { return client.DesktopInFront(); }, 20000));
    DeleteFileW(stillStarting);
}

// The device log at its bound, held open by a reader as an administrator's
// viewer or a fetch of the log holds it: reading and writing shared, so the
// client can still add to it, but it cannot be replaced while the handle is
// open.
struct FullLogHeldOpen {
    HANDLE reader = INVALID_HANDLE_VALUE;
    FullLogHeldOpen()
    {
        FILE *log = fopen("C:\\marilog.txt", "ab");
        if (!log)
            return;
        const std::string filler = std::string(200, 'f') + "\n";
        fseek(log, 0, SEEK_END);
        for (long size = ftell(log); size >= 0 && static_cast<size_t>(size) < kLogFileLimit;
             size += static_cast<long>(filler.size()))
            fwrite(filler.data(), 1, filler.size(), log);
        fclose(log);
        reader = CreateFileW(L"C:\\marilog.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    void Release()
    {
        if (reader != INVALID_HANDLE_VALUE)
            CloseHandle(reader);
        reader = INVALID_HANDLE_VALUE;
    }
    ~FullLogHeldOpen() { Release(); }
};

ULONGLONG LogFileSize()
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(L"C:\\marilog.txt", GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// A pass comes every 400 ms; a pass that waited on another program kept a
// window in front for five seconds and more.
const DWORD PushedBackWithin = 2500;

// The longest that a window of the class held the front (in ms), of three
// times it took it, each time until it lost it or 15 s had passed.
DWORD LongestInFront(const wchar_t *className)
{
    HWND window = nullptr;
    if (!WaitFor([&] { return (window = FindTopWindow(className)) && TakesInput(window); }, 10000)) {
        ADD_FAILURE() << "no window of the class to take the front";
        return 0;
    }
    DWORD longest = 0;
    for (int i = 0; i < 3; ++i) {
        if (!WaitFor([&] {
                SetForegroundWindow(window);
                return GetForegroundWindow() == window;
            }, 5000)) {
            ADD_FAILURE() << "the window did not come to the front";
            return 0;
        }
        DWORD since = GetTickCount();
        WaitFor([&] { return GetForegroundWindow() != window; }, 15000);
        longest = std::max(longest, GetTickCount() - since);
    }
    return longest;
}

// While a reader holds the log at its bound, the lines that cannot cut it
// back are added all the same, and neither the keyboard hook nor the
// policing waits on the reader: disabled keys do not reach the allowed
// program, and a program that is not allowed is pushed back as quickly as
// ever. Once the reader has let go, the next line cuts the log back.
TEST_F(KioskRows, AReaderHoldingTheFullLogHoldsUpNeitherKeysNorPolicing)
{
    spec.Apps = {AllowedTestApp()};
    spec.EnabledKeys = {VK_RETURN};
    ASSERT_NO_FATAL_FAILURE(Ready(true));
    FullLogHeldOpen held;
    ASSERT_NE(INVALID_HANDLE_VALUE, held.reader);

    for (int i = 0; i < 6; ++i)
        PressKey('A', 0x1E);
    PressKey(VK_RETURN, 0x1C);
    EXPECT_TRUE(WaitFor([&] { return KeyReached(VK_RETURN) == 1; }, 30000)) << "the enabled key";
    EXPECT_EQ(0u, KeyReached('A')) << "disabled keys that reached the allowed program";
    EXPECT_TRUE(LogGained("[Key] : 0x41")) << "the key's lines added";

    Run(L"C:\\windows\\ctlpnl.exe");
    EXPECT_LE(LongestInFront(L"CtlPnl"), PushedBackWithin) << "ms in front";
    EXPECT_TRUE(LogGained("[Unauthorized Window] Process: \\windows\\ctlpnl.exe"));

    held.Release();
    PressKey('A', 0x1E);
    EXPECT_TRUE(WaitFor([] { return LogFileSize() <= kLogFileLimit; }, 5000))
        << LogFileSize() << " bytes, once the reader has gone";
}

// A relaunch of the kiosk desktop that waits long for its window (here a
// windowless process of the desktop's name, which the launch finds first)
// does not stop the policing: the monitor asks for the desktop and goes on.
// The relaunch is asked for by a foreign window that leaves nothing to
// return to, a shell's class ("Manila"), in front while no desktop runs.
TEST_F(KioskRows, APendingRelaunchDoesNotStopThePolicing)
{
    spec.Apps = {AllowedTestApp()};
    ASSERT_NO_FATAL_FAILURE(Ready(false));
    const wchar_t windowless[] = L"C:\\Vistrel.exe";
    ASSERT_TRUE(CopyFileW(TestAppProgram, windowless, FALSE));
    HANDLE posing = Run(windowless, L"/nowindow");
    HANDLE desktop = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE,
                                 WindowProcess(FindTopWindow(L"VISTREL")));
    ASSERT_TRUE(desktop);
    TerminateProcess(desktop, 0);
    WaitForSingleObject(desktop, 5000);
    CloseHandle(desktop);
    Run(L"C:\\windows\\ctlpnl.exe", L"/window Manila Shell");
    EXPECT_TRUE(TakesTheFront([] { return FindTopWindow(L"Manila"); }, ClientLaunchUnderWay))
        << "the relaunch under way";

    Run(L"C:\\windows\\iexplore.exe");
    EXPECT_LE(LongestInFront(L"IExplore"), PushedBackWithin) << "ms in front";
    EXPECT_TRUE(ClientLaunchUnderWay()) << "the relaunch still under way";
    TerminateProcess(posing, 0);
    WaitForSingleObject(posing, 5000);
    EndPrograms(L"ctlpnl.exe");
    EXPECT_TRUE(DesktopInFront(30000)) << "the desktop started";
    DeleteFileW(windowless);
}

// How often the device was asked to hand the key over (hot-key records).
int KeyHandOvers(UINT vk)
{
    wchar_t detail[32];
    swprintf(detail, 32, L"vk=0x%02X modifiers=0x1000", vk);
    int count = 0;
    for (const simstate::Record &r : simstate::ReadRecords())
        count += r.kind == simstate::kRecordHotKey && r.detail == detail;
    return count;
}

// Without the keyboard hook the phone watcher takes the call and hang-up
// keys that the settings do not enable: they reach no program while the
// kiosk runs, other keys do, and the end gives exactly those keys to the
// phone's dialog, also after a reload that installs the hook or enables
// the two buttons.
TEST_F(KioskRows, WithoutTheHookThePhoneKeysAreTakenAndGivenBack)
{
    spec.Apps = {AllowedTestApp()};
    spec.DisableKeypad = 0;
    const ClientSettingsSpec atStart = spec;
    Run(L"C:\\windows\\cprog.exe", L"/dialog \"Phone \"");
    ASSERT_TRUE(WaitFor([] { return FindTopWindow(L"#32770", L"Phone ") != nullptr; }, 5000));
    const struct { const char *name; int hook, buttons; } rows[] = {
        {"no reload", 0, 0},
        {"a reload that installs the keyboard hook", 1, 0},
        {"a reload that enables the call and hang-up buttons", 0, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        client.Kill();
        ASSERT_TRUE(simstate::ClearRecords());
        spec = atStart;
        Start();
        EXPECT_TRUE(WaitFor([] { return KeyHandOvers(VK_F3) == 1 && KeyHandOvers(VK_F4) == 1; }, 5000))
            << "taken";
        if (!row.hook && !row.buttons) {
            Run(TestAppProgram);
            ASSERT_TRUE(WaitFor([&] { return (app = FindTopWindow(L"MvTestApp")) != nullptr; }, 5000));
            ASSERT_TRUE(InFrontForInput(app));
            PressKey(VK_F3, 0x3D);
            PressKey(VK_F4, 0x3E);
            PressKey('A', 0x1E);
            EXPECT_TRUE(WaitFor([&] { return KeyReached('A') == 1; }, 3000));
            EXPECT_EQ(0u, KeyReached(VK_F3));
            EXPECT_EQ(0u, KeyReached(VK_F4));
        } else {
            spec.DisableKeypad = row.hook;
            spec.EnableCallButton = spec.EnableHangupButton = row.buttons;
            WriteDeviceFile("\\windows\\wddevice.cfg", ClientSettingsXml(spec));
            SendMessageW(FindTopWindow(L"MarivantClient", L"MarivantClient"), WM_USER + 1000, 0, 0);
        }
        ASSERT_TRUE(client.Exit());
        EXPECT_EQ(2, KeyHandOvers(VK_F3)) << "given back";
        EXPECT_EQ(2, KeyHandOvers(VK_F4)) << "given back";
    }
}

// Enter in the logon dialog's code edit acts as OK and Tab moves the focus
// on; a policy value already off is neither written at the start nor put
// back at the end; WM_LAUNCHTARGET while the desktop runs launches nothing.
TEST_F(Kiosk, LogonEditKeysPolicyAlreadyOffAndASecondLaunchRequest)
{
    const DWORD off = 1;
    ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueW(HKEY_LOCAL_MACHINE, L"Security\\Policies\\Policies",
                                             L"0000101a", REG_DWORD, &off, sizeof off));
    Start();
    EXPECT_EQ(1u, TakeDeviceState().PolicyValue);
    HWND clientWindow = FindTopWindow(L"MarivantClient", L"MarivantClient");
    DWORD desktopPid = WindowProcess(client.Desktop);
    EXPECT_EQ(-1, SendMessageW(clientWindow, WM_USER + 1, 0, 0));
    EXPECT_TRUE(DesktopInFront());
    EXPECT_EQ(desktopPid, WindowProcess(FindTopWindow(L"VISTREL")));

    HWND dialog = OpenLogon(client.Info.dwProcessId);
    ASSERT_TRUE(dialog);
    HWND edit = GetDlgItem(dialog, 1020);
    for (int id : {1004, 1005, 1006, 1007})   // 1, 2, 3, 4: the code
        SendMessageW(dialog, WM_COMMAND, id, 0);
    GUITHREADINFO focus = {};
    focus.cbSize = sizeof focus;
    auto focused = [&] {
        return GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &focus)
                   ? focus.hwndFocus
                   : nullptr;
    };
    ASSERT_TRUE(WaitFor([&] { return focused() == edit; }, 2000)) << "the digits focus the edit";
    PostMessageW(edit, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_TRUE(WaitFor([&] { return focused() && focused() != edit; }, 2000)) << "Tab";
    // Another program resets the value while the kiosk runs: it stays so.
    ResetPolicyValue();
    PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(client.Ended(10000)) << "Enter acts as OK";
    EXPECT_EQ(0u, TakeDeviceState().PolicyValue);
}

}  // namespace
