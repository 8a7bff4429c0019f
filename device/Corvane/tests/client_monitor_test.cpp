// The client's threads in a test program: the monitor ends when the kiosk
// ends and when the handles it waits on are closed under it, instead of
// spinning; the keyboard hook ends only when the client ends it, answers
// before it logs, and is put back when lost; the phone watcher stops where
// it is once the kiosk ends.
#include <gtest/gtest.h>

#include "Client.h"
#include "ClientSession.h"
#include "ClientSettings.h"
#include "SimState.h"
#include "WaitFor.h"

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

namespace {

struct MonitorEvents {
    MonitorEvents()
    {
        for (HANDLE *e : {&g_hExitEvent, &g_hAdminLogonEvent, &g_hSwitchEvent, &g_hRndisEvent,
                          &g_hWindowChangeEvent})
            *e = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    }
    void Close()
    {
        for (HANDLE *e : {&g_hExitEvent, &g_hAdminLogonEvent, &g_hSwitchEvent, &g_hRndisEvent,
                          &g_hWindowChangeEvent}) {
            CloseHandle(*e);
            *e = nullptr;
        }
    }
};

TEST(MonitorThread, EndsOnTheExitEventOrWhenItsHandlesAreClosed)
{
    const struct { const char *name; bool closeHandles; } rows[] = {
        {"exit event set", false},
        {"handles closed", true},
    };
    for (const auto &row : rows) {
        MonitorEvents events;
        HANDLE thread = CreateThread(nullptr, 0, MonitorThread, nullptr, 0, nullptr);
        ASSERT_TRUE(thread) << row.name;
        // Let it reach its wait (and a pass) first.
        EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(thread, 600)) << row.name;
        if (row.closeHandles)
            events.Close();
        else
            SetEvent(g_hExitEvent);
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 3000)) << row.name;
        CloseHandle(thread);
        if (!row.closeHandles)
            events.Close();
    }
}

// A start whose main window cannot be made has no shutdown: it puts the
// taskbar's own procedure back and removes the unclean-exit marker itself.
TEST(ClientStart, FailedMainWindowLeavesNoSubclassAndNoMarker)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"HHTaskBar";
    ASSERT_TRUE(RegisterClassW(&wc));
    HWND taskbar = CreateWindowExW(0, L"HHTaskBar", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   wc.hInstance, nullptr);
    ASSERT_TRUE(taskbar);
    // Every window made on this thread from here on is refused.
    HHOOK refuse = SetWindowsHookExW(
        WH_CBT, [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            return code == HCBT_CREATEWND ? 1 : CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, GetCurrentThreadId());
    ASSERT_TRUE(refuse);
    // The marker's device path is on the device's drive.
    SetCurrentDirectoryW(L"C:\\");
    BOOL started = InitClientInstance(GetModuleHandleW(nullptr), SW_SHOW);
    UnhookWindowsHookEx(refuse);
    EXPECT_FALSE(started);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(DefWindowProcW),
              GetWindowLongPtrW(taskbar, GWLP_WNDPROC));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(L"\\windows\\mvcleanexit.txt"));
    DestroyWindow(taskbar);
    UnregisterClassW(L"HHTaskBar", wc.hInstance);
}

// Once the kiosk ends the phone watcher stops where it is, in the middle of
// its looks for a phone window (none exists here), which would go on for
// half a minute and then take the phone keys from the shell. The monitor
// clears the exit event as it ends, so a watcher between two waits at that
// moment meets only the leaving flag: it stops on that alone too, at the
// latest when its pause ends.
TEST(PhoneWatcher, TakesNoStepOnceTheKioskEnds)
{
    const struct { const char *name; bool exitEvent; DWORD within; } rows[] = {
        {"the exit event", true, 500},
        {"the leaving flag, the exit event already cleared", false, 2500},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        MonitorEvents events;
        ASSERT_TRUE(simstate::ClearRecords());
        HWND main = nullptr;
        HANDLE thread = CreateThread(nullptr, 0, PhoneWatchThread, &main, 0, nullptr);
        ASSERT_TRUE(thread);
        if (row.exitEvent)
            SetEvent(g_hExitEvent);
        else
            BeginLeavingKiosk();
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, row.within)) << "ended with the kiosk";
        EXPECT_TRUE(simstate::ReadRecords().empty()) << "no key taken from the shell";
        TerminateThread(thread, 0);
        CloseHandle(thread);
        g_bLeavingKiosk = 0;
        events.Close();
    }
}

DeviceSettings LockedKeypad()
{
    DeviceSettings settings;
    settings.Keypad.DisableKeypad = 1;
    settings.Keypad.EnabledKeys = {VK_RETURN};
    return settings;
}

// The locked keypad's settings in force, logging to a new file at the path.
void LogLockedKeypadTo(const char *path)
{
    DeleteFileA(path);
    DeviceSettings settings = LockedKeypad();
    settings.Log.EnableLogging = 1;
    for (size_t i = 0; path[i] && i + 1 < sizeof settings.Log.LogFileName / sizeof(wchar16); ++i)
        settings.Log.LogFileName[i] = static_cast<wchar16>(path[i]);
    ReplaceSettings(settings);
}

// Any program can post WM_QUIT to any thread; the hook's thread takes it
// and goes on until the client ends it.
TEST(KeyboardHook, EndsOnlyWhenTheClientEndsIt)
{
    SetKeyProbe();
    ReplaceSettings(LockedKeypad());
    StartKeyboardFilter();
    ASSERT_TRUE(g_hKeyboardHook);
    HANDLE hookThread = KeyboardHookThreadHandle();
    ASSERT_TRUE(hookThread);
    EXPECT_TRUE(KeyDropped()) << "the hook in place";
    PostThreadMessageW(GetThreadId(hookThread), WM_QUIT, 0, 0);
    // The first key may be answered before the message is taken.
    EXPECT_TRUE(KeyDropped() && KeyDropped()) << "after a WM_QUIT";
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(hookThread, 0)) << "its thread goes on";
    RemoveKeyboardHook();
    EXPECT_FALSE(g_hKeyboardHook);
    EXPECT_FALSE(KeyDropped()) << "removed by the client";
}

int CountLines(const char *path, const std::string &line)
{
    std::ifstream file(path);
    int count = 0;
    for (std::string text; std::getline(file, text);)
        count += text.size() >= line.size() && text.compare(text.size() - line.size(), line.size(), line) == 0;
    return count;
}

// The hook only decides: a log line written inside it would make it late,
// and a late hook is passed by. Its lines follow on its thread.
TEST(KeyboardHook, AnswersFirstAndLogsAfter)
{
    const char logPath[] = "C:\\hookanswer.txt";
    LogLockedKeypadTo(logPath);
    KBDLLHOOKSTRUCT key = {'A', 0x1E, 0, 0, 0};
    EXPECT_EQ(1, KeyboardHookProc(HC_ACTION, WM_KEYDOWN, reinterpret_cast<LPARAM>(&key)))
        << "a disabled key dropped";
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(logPath)) << "nothing written meanwhile";

    // On the hook's own thread the answered keys' lines come, those of the
    // key above first.
    StartKeyboardFilter();
    ASSERT_TRUE(g_hKeyboardHook);
    keybd_event('A', 0x1E, 0, 0);
    keybd_event('A', 0x1E, KEYEVENTF_KEYUP, 0);
    EXPECT_TRUE(WaitFor([&] { return CountLines(logPath, "[Key] : 0x41") == 3; }, 5000))
        << CountLines(logPath, "[Key] : 0x41");
    EXPECT_EQ(3, CountLines(logPath, "[Key Event] Key Code : 0x41 (65)"));
    RemoveKeyboardHook();
    ReplaceSettings(DeviceSettings());
    DeleteFileA(logPath);
}

// Lost all the same (its thread ended from outside), the hook is noticed
// missing by the main thread's message loop and put back. Wine keeps the
// hook of an ended thread registered, dropping keys, for the rest of this
// program: this test comes last, and tells the new hook by its thread.
TEST(KeyboardHookLost, IsPutBackByTheMessageLoop)
{
    const char logPath[] = "C:\\hooklost.txt";
    LogLockedKeypadTo(logPath);
    StartKeyboardFilter();
    HANDLE lost = KeyboardHookThreadHandle();
    ASSERT_TRUE(lost);
    // Told by its id: the client closes the lost thread's handle, whose value
    // the new thread's handle may take.
    const DWORD lostId = GetThreadId(lost);
    ASSERT_TRUE(TerminateThread(lost, 0));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(lost, 5000));
    DWORD loopThread = GetCurrentThreadId();
    std::atomic<bool> putBack{false};
    std::thread watcher([&] {
        putBack = WaitFor([&] {
            HANDLE now = KeyboardHookThreadHandle();
            return now && GetThreadId(now) != lostId &&
                   WaitForSingleObject(now, 0) == WAIT_TIMEOUT &&
                   CountLines(logPath, "Disabling Keyboard [M1]") == 2;
        }, 5000);
        PostThreadMessageW(loopThread, WM_QUIT, 0, 0);
    });
    RunClientMessageLoop();
    watcher.join();
    EXPECT_TRUE(putBack);
    EXPECT_EQ(1, CountLines(logPath, "Keyboard hook lost"));
    EXPECT_TRUE(g_hKeyboardHook);
    RemoveKeyboardHook();
    ReplaceSettings(DeviceSettings());
    DeleteFileA(logPath);
}

}  // namespace
