// The monitor thread in a test program: it ends when the kiosk ends and
// when the handles it waits on are closed under it, instead of spinning.
#include <gtest/gtest.h>

#include "Client.h"
#include "SimState.h"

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

// Once the kiosk ends the phone watcher stops looking and takes no key.
TEST(PhoneWatcher, TakesNoStepOnceTheKioskEnds)
{
    MonitorEvents events;
    SetEvent(g_hExitEvent);
    size_t records = simstate::ReadRecords().size();
    HWND main = nullptr;
    HANDLE thread = CreateThread(nullptr, 0, PhoneWatchThread, &main, 0, nullptr);
    ASSERT_TRUE(thread);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 2000)) << "ended with the kiosk";
    EXPECT_EQ(records, simstate::ReadRecords().size()) << "no key taken from the shell";
    TerminateThread(thread, 0);
    CloseHandle(thread);
    events.Close();
}

}  // namespace
