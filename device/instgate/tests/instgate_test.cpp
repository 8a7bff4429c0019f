// The setup library as the installer sees it: its exports and the hidden
// dialog that keeps Install_Init from returning until IDOK.
#include <ce/ce.h>

#include "instgate.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct InstgateLibrary {
    HMODULE module = LoadLibraryW(L"instgate.dll");
    ~InstgateLibrary() { FreeLibrary(module); }
    FARPROC Export(const char *nameOrOrdinal) const { return GetProcAddress(module, nameOrOrdinal); }
};

struct InitRun {
    Install_InitProc init;
    bool blockCreation;
    LONG result = -1;
};

LRESULT CALLBACK RefuseWindows(int code, WPARAM wParam, LPARAM lParam)
{
    return code == HCBT_CREATEWND ? 1 : CallNextHookEx(nullptr, code, wParam, lParam);
}

DWORD WINAPI RunInstallInit(void *context)
{
    auto *run = static_cast<InitRun *>(context);
    HHOOK hook = run->blockCreation
                     ? SetWindowsHookExW(WH_CBT, RefuseWindows, nullptr, GetCurrentThreadId())
                     : nullptr;
    run->result = run->init(nullptr, TRUE, FALSE, L"\\Program Files\\instgate");
    if (hook)
        UnhookWindowsHookEx(hook);
    return 0;
}

// Below every shown window of this process (other tests' windows come and
// go meanwhile); hidden windows of the system may still follow it.
bool IsBelowShownWindows(HWND window)
{
    for (HWND next = GetWindow(window, GW_HWNDNEXT); next; next = GetWindow(next, GW_HWNDNEXT)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(next, &pid);
        if (pid == GetCurrentProcessId() && IsWindowVisible(next))
            return false;
    }
    return true;
}



// Whatever the dialog manager does with its visibility, it covers nothing.
bool CoversNothing(HWND window)
{
    RECT rect;
    return GetWindowRect(window, &rect) && IsRectEmpty(&rect);
}

// Keys reach the dialog through its loop, which takes them from the queue
// after every sent message: a key is taken once a message posted after it
// has been fetched by that loop.
const UINT kAfterTheKeys = WM_APP + 7;
HANDLE g_keysTaken;

LRESULT CALLBACK NoteFetched(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && reinterpret_cast<const MSG *>(lParam)->message == kAfterTheKeys)
        SetEvent(g_keysTaken);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Posts the key's press and release, as the device queues them for the
// window with the focus; true once the dialog's loop has taken both.
bool PressKeyAt(HWND dialog, WPARAM key)
{
    DWORD thread = GetWindowThreadProcessId(dialog, nullptr);
    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, NoteFetched, nullptr, thread);
    ResetEvent(g_keysTaken);
    PostMessageW(dialog, WM_KEYDOWN, key, 1);
    PostMessageW(dialog, WM_KEYUP, key, 0xC0000001);
    PostMessageW(dialog, kAfterTheKeys, 0, 0);
    bool taken = hook && WaitForSingleObject(g_keysTaken, 5000) == WAIT_OBJECT_0;
    if (hook)
        UnhookWindowsHookEx(hook);
    return taken;
}

// A shown window of the test's own, for the dialog to go below.
HWND CreateShownWindow()
{
    return CreateWindowExW(0, L"Static", L"instgate test", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20,
                           nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

TEST(Instgate, ExportsTheProtocolByOrdinal)
{
    InstgateLibrary lib;
    ASSERT_NE(nullptr, lib.module);
    const char *names[] = {"Install_Exit", "Install_Init", "Uninstall_Exit", "Uninstall_Init"};
    for (int ordinal = 1; ordinal <= 4; ordinal++) {
        FARPROC byOrdinal = lib.Export(reinterpret_cast<const char *>(static_cast<ULONG_PTR>(ordinal)));
        EXPECT_NE(nullptr, byOrdinal) << names[ordinal - 1];
        EXPECT_EQ(lib.Export(names[ordinal - 1]), byOrdinal) << names[ordinal - 1];
    }
    auto exit = reinterpret_cast<Install_ExitProc>(lib.Export("Install_Exit"));
    auto uninit = reinterpret_cast<Uninstall_InitProc>(lib.Export("Uninstall_Init"));
    auto unexit = reinterpret_cast<Uninstall_ExitProc>(lib.Export("Uninstall_Exit"));
    EXPECT_EQ(codeINSTALL_EXIT_DONE, exit(nullptr, L"\\x", 1, 2, 3, 4, 5));
    EXPECT_EQ(codeUNINSTALL_INIT_CONTINUE, uninit(nullptr, L"\\x"));
    EXPECT_EQ(codeUNINSTALL_EXIT_DONE, unexit(nullptr));
}

// Install_Init holds until IDOK; the dialog stays hidden at the bottom of
// the z-order whatever happens to it, and no key ends it: not Escape nor
// Cancel, and not Enter, the device's action key, which the dialog manager
// turns into a click of the default button.
TEST(Instgate, HiddenDialogHoldsInstallInitUntilOk)
{
    InstgateLibrary lib;
    InitRun run{reinterpret_cast<Install_InitProc>(lib.Export("Install_Init")), false};
    ASSERT_NE(nullptr, run.init);
    g_keysTaken = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, RunInstallInit, &run, 0, nullptr);
    HWND shown = CreateShownWindow();
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = FindWindow(L"Dialog", L"@")) != nullptr; }, 10000));
    // The desktop's dialog manager shows the dialog when its loop first
    // idles, in front: sized 0 x 0 it still covers nothing.
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(dialog) != FALSE; }, 5000));
    EXPECT_TRUE(CoversNothing(dialog));
    for (int id : {IDOK, IDCANCEL}) {
        HWND button = GetDlgItem(dialog, id);
        EXPECT_NE(nullptr, button) << "button " << id;
        EXPECT_FALSE(GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE) << "button " << id;
    }

    struct {
        const char *name;
        UINT message;
        WPARAM wParam;
    } attempts[] = {
        {"Escape key", WM_KEYDOWN, VK_ESCAPE},
        {"Enter key", WM_KEYDOWN, VK_RETURN},
        {"IDCANCEL", WM_COMMAND, IDCANCEL},
        {"close", WM_CLOSE, 0},
        {"activation", WM_ACTIVATE, WA_ACTIVE},
        {"activation again", WM_ACTIVATE, WA_CLICKACTIVE},
    };
    for (const auto &a : attempts) {
        // The test's window goes below the dialog first, and again when the
        // dialog's own activation, which the display may deliver late, has
        // sent the dialog lower meanwhile.
        EXPECT_TRUE(WaitFor([&] {
            SetWindowPos(shown, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
            return !IsBelowShownWindows(dialog);
        }, 5000)) << a.name;
        if (a.message == WM_KEYDOWN)
            EXPECT_TRUE(PressKeyAt(dialog, a.wParam)) << a.name;
        else
            SendMessageW(dialog, a.message, a.wParam, 0);
        ASSERT_EQ(WAIT_TIMEOUT, WaitForSingleObject(thread, 0)) << a.name << " ended it";
        EXPECT_TRUE(IsWindow(dialog)) << a.name;
        EXPECT_TRUE(CoversNothing(dialog)) << a.name;
        if (a.message == WM_ACTIVATE) {
            EXPECT_TRUE(IsBelowShownWindows(dialog)) << a.name;
        }
    }

    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 10000));
    EXPECT_EQ(codeINSTALL_INIT_CONTINUE, run.result);
    EXPECT_FALSE(IsWindow(dialog));
    CloseHandle(thread);
    CloseHandle(g_keysTaken);
    DestroyWindow(shown);
}

TEST(Instgate, DialogThatCannotBeCreatedReturnsAtOnce)
{
    InstgateLibrary lib;
    InitRun run{reinterpret_cast<Install_InitProc>(lib.Export("Install_Init")), true};
    HANDLE thread = CreateThread(nullptr, 0, RunInstallInit, &run, 0, nullptr);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 10000));
    EXPECT_EQ(codeINSTALL_INIT_CONTINUE, run.result);
    EXPECT_EQ(nullptr, FindWindow(L"Dialog", L"@"));
    CloseHandle(thread);
}
