// The setup library as the installer sees it: its exports and the hidden
// dialog that keeps Install_Init from returning for as long as the
// installer runs, whatever other programs post or send to it.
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

// Posted messages reach the dialog through its loop, which takes them from
// the queue in order: one is taken once a message posted after it has been
// fetched by that loop.
const UINT kAfterThem = WM_APP + 7;
HANDLE g_taken;

LRESULT CALLBACK NoteFetched(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && reinterpret_cast<const MSG *>(lParam)->message == kAfterThem)
        SetEvent(g_taken);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Runs post() (which posts to the dialog or its thread); true once the
// dialog's loop has taken what it posted.
template <typename Post>
bool PostAndWaitTaken(HWND dialog, Post post)
{
    DWORD thread = GetWindowThreadProcessId(dialog, nullptr);
    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, NoteFetched, nullptr, thread);
    ResetEvent(g_taken);
    post();
    PostMessageW(dialog, kAfterThem, 0, 0);
    bool taken = hook && WaitForSingleObject(g_taken, 5000) == WAIT_OBJECT_0;
    if (hook)
        UnhookWindowsHookEx(hook);
    return taken;
}

// Ends the thread that fetches this message, from inside its loop.
const UINT kEndThread = WM_APP + 8;

LRESULT CALLBACK EndThreadOnFetch(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && reinterpret_cast<const MSG *>(lParam)->message == kEndThread)
        ExitThread(0);
    return CallNextHookEx(nullptr, code, wParam, lParam);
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

// How another program may try to end the dialog, and so the hold: each form
// of OK and Cancel (plain, as an accelerator, as a click of the hidden
// buttons), keys that the dialog manager turns into them, closing, quitting
// and destroying, posted and sent. None ends Install_Init; the dialog stays
// hidden at the bottom of the z-order however often it is activated.
TEST(Instgate, NothingAnotherProgramSendsEndsTheHold)
{
    InstgateLibrary lib;
    InitRun run{reinterpret_cast<Install_InitProc>(lib.Export("Install_Init")), false};
    ASSERT_NE(nullptr, run.init);
    g_taken = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, RunInstallInit, &run, 0, nullptr);
    HWND shown = CreateShownWindow();
    HWND dialog = nullptr;
    // The dialog is found as soon as it is made, before it has set itself up.
    ASSERT_TRUE(WaitFor([&] {
        dialog = FindWindow(L"Dialog", L"@");
        return dialog && CoversNothing(dialog) && !IsWindowVisible(dialog);
    }, 10000)) << "made, sized 0 x 0 and hidden";
    HWND ok = GetDlgItem(dialog, IDOK), cancel = GetDlgItem(dialog, IDCANCEL);
    for (HWND button : {ok, cancel}) {
        EXPECT_NE(nullptr, button);
        EXPECT_FALSE(GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE);
    }
    DWORD dialogThread = GetWindowThreadProcessId(dialog, nullptr);
    const LPARAM okClick = reinterpret_cast<LPARAM>(ok);
    const LPARAM cancelClick = reinterpret_cast<LPARAM>(cancel);

    enum How { Post, Send, PostToThread };
    const struct {
        const char *name;
        How how;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } attempts[] = {
        {"IDOK", Post, WM_COMMAND, IDOK, 0},
        {"IDOK as an accelerator", Post, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0},
        {"IDOK as a click", Post, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), okClick},
        {"IDCANCEL", Post, WM_COMMAND, IDCANCEL, 0},
        {"IDCANCEL as an accelerator", Post, WM_COMMAND, MAKEWPARAM(IDCANCEL, 1), 0},
        {"IDCANCEL as a click", Post, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), cancelClick},
        {"IDOK sent", Send, WM_COMMAND, IDOK, 0},
        {"IDOK sent as an accelerator", Send, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0},
        {"IDOK sent as a click", Send, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), okClick},
        {"IDCANCEL sent", Send, WM_COMMAND, IDCANCEL, 0},
        {"Enter key", Post, WM_KEYDOWN, VK_RETURN, 1},
        {"Escape key", Post, WM_KEYDOWN, VK_ESCAPE, 1},
        {"Enter typed", Post, WM_CHAR, L'\r', 1},
        {"close", Post, WM_CLOSE, 0, 0},
        {"close sent", Send, WM_CLOSE, 0, 0},
        {"system close", Post, WM_SYSCOMMAND, SC_CLOSE, 0},
        {"system close sent", Send, WM_SYSCOMMAND, SC_CLOSE, 0},
        {"quit", Post, WM_QUIT, 0, 0},
        {"quit to its thread", PostToThread, WM_QUIT, 0, 0},
        {"destroy", Post, WM_DESTROY, 0, 0},
        {"destroy sent", Send, WM_DESTROY, 0, 0},
        {"last destroy", Post, WM_NCDESTROY, 0, 0},
        {"last destroy sent", Send, WM_NCDESTROY, 0, 0},
        {"activation", Send, WM_ACTIVATE, WA_ACTIVE, 0},
        {"activation again", Send, WM_ACTIVATE, WA_CLICKACTIVE, 0},
    };
    for (const auto &a : attempts) {
        // The test's window goes below the dialog first, and again when the
        // dialog's own activation, which the display may deliver late, has
        // sent the dialog lower meanwhile.
        EXPECT_TRUE(WaitFor([&] {
            SetWindowPos(shown, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
            return !IsBelowShownWindows(dialog);
        }, 5000)) << a.name;
        DWORD_PTR answer = 0;
        if (a.how == Send)
            EXPECT_TRUE(SendMessageTimeoutW(dialog, a.message, a.wParam, a.lParam, SMTO_NORMAL,
                                            5000, &answer)) << a.name;
        else
            EXPECT_TRUE(PostAndWaitTaken(dialog, [&] {
                if (a.how == Post)
                    PostMessageW(dialog, a.message, a.wParam, a.lParam);
                else
                    PostThreadMessageW(dialogThread, a.message, a.wParam, a.lParam);
            })) << a.name;
        ASSERT_EQ(WAIT_TIMEOUT, WaitForSingleObject(thread, 0)) << a.name << " ended it";
        ASSERT_TRUE(IsWindow(dialog)) << a.name;
        EXPECT_EQ(dialog, FindWindow(L"Dialog", L"@")) << a.name << ": still found by its title";
        EXPECT_TRUE(CoversNothing(dialog)) << a.name;
        if (a.message == WM_ACTIVATE) {
            EXPECT_TRUE(IsBelowShownWindows(dialog)) << a.name;
        }
    }
    // The installer's end ends the hold; here the thread's end stands in
    // for it, which takes the thread's windows with it.
    HHOOK ender = SetWindowsHookExW(WH_GETMESSAGE, EndThreadOnFetch, nullptr, dialogThread);
    ASSERT_NE(nullptr, ender);
    PostMessageW(dialog, kEndThread, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 10000));
    UnhookWindowsHookEx(ender);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, 10000));
    CloseHandle(thread);
    CloseHandle(g_taken);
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
