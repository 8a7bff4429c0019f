// The low-level keyboard hook of DisableKeypad: enabled keys pass, others
// are dropped; a released key beeps once for each shortcut that names it.
// The hook runs on a thread of its own that does nothing but serve it: a
// hook that does not answer in time is passed by, and the main thread is
// busy for long stretches while it launches the kiosk desktop. For the same
// reason the hook itself only decides, from a small copy of the key
// settings; once it has answered, its thread hands the log lines to the
// log's writer (it never waits on the file) and beeps.
#include "Client.h"

#include "ClientLog.h"
#include "ClientRules.h"
#include "ClientSettings.h"

#include <ce/sound.h>

// How long the end of the kiosk waits for the hook's thread to unhook.
static const DWORD HookThreadEndWait = 2000;

static HANDLE g_hHookThread;
// Set only by the client: the hook's thread ends on nothing else.
static HANDLE g_hHookStop;

// Keys the hook has answered whose log lines and beeps are still to come;
// written and read on the hook's thread only. A burst larger than this
// loses its log lines, never its filtering.
struct AnsweredKey {
    UINT VirtualKey;
    bool Released;
    bool Dropped;
};
static AnsweredKey g_AnsweredKeys[64];
static int g_nAnsweredKeys;

void FindShortcut(UINT virtualKey)
{
    DeviceSettings settings = CopySettings();
    for (int i = CountShortcuts(settings.Keypad.Shortcuts, virtualKey); i > 0; --i)
        MessageBeep(MB_OK);
}

LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    const KBDLLHOOKSTRUCT *key = reinterpret_cast<const KBDLLHOOKSTRUCT *>(lParam);
    bool passes = KeyFilterPasses(CopyKeyFilter(), key->vkCode, key->scanCode);
    if (g_nAnsweredKeys < static_cast<int>(sizeof g_AnsweredKeys / sizeof g_AnsweredKeys[0]))
        g_AnsweredKeys[g_nAnsweredKeys++] = {key->vkCode, (key->flags & LLKHF_UP) != 0, !passes};
    return passes ? CallNextHookEx(nullptr, code, wParam, lParam) : 1;
}

// What the hook left for after its answers, in the order of the keys.
static void FinishAnsweredKeys()
{
    for (int i = 0; i < g_nAnsweredKeys; ++i) {
        const AnsweredKey &key = g_AnsweredKeys[i];
        ClientLog("[Key Event] Key Code : 0x%x (%d)\n", key.VirtualKey, key.VirtualKey);
        if (key.Released)
            FindShortcut(key.VirtualKey);
        if (key.Dropped)
            ClientLog("[Key] : 0x%x\n", key.VirtualKey);
    }
    g_nAnsweredKeys = 0;
}

struct HookStart {
    HANDLE Ready;
    HHOOK Hook;
};

// The hook is called while this thread takes its messages. A WM_QUIT that
// any program may post to it is taken and ignored.
static DWORD WINAPI KeyboardHookThread(LPVOID parameter)
{
    HookStart *start = static_cast<HookStart *>(parameter);
    HHOOK hook = SetWindowsHookEx(WH_KEYBOARD_LL, KeyboardHookProc, GetModuleHandleW(nullptr), 0);
    start->Hook = hook;
    SetEvent(start->Ready);
    if (!hook)
        return 0;
    while (MsgWaitForMultipleObjectsEx(1, &g_hHookStop, INFINITE, QS_ALLINPUT,
                                       MWMO_INPUTAVAILABLE) != WAIT_OBJECT_0) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message != WM_QUIT)
                DispatchMessageW(&msg);
        FinishAnsweredKeys();
    }
    UnhookWindowsHookEx(hook);
    FinishAnsweredKeys();
    return 0;
}

HHOOK InstallKeyboardHook()
{
    if (!g_hHookStop)
        g_hHookStop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HookStart start = {CreateEventW(nullptr, TRUE, FALSE, nullptr), nullptr};
    if (!start.Ready || !g_hHookStop) {
        if (start.Ready)
            CloseHandle(start.Ready);
        return nullptr;
    }
    ResetEvent(g_hHookStop);
    HANDLE thread = CreateThread(nullptr, 0, KeyboardHookThread, &start, 0, nullptr);
    if (thread)
        WaitForSingleObject(start.Ready, INFINITE);
    CloseHandle(start.Ready);
    if (!start.Hook) {
        if (thread) {
            WaitForSingleObject(thread, HookThreadEndWait);
            CloseHandle(thread);
        }
        return nullptr;
    }
    SetThreadPriority(thread, THREAD_PRIORITY_TIME_CRITICAL);
    g_hHookThread = thread;
    return start.Hook;
}

void RemoveKeyboardHook()
{
    if (!g_hHookThread)
        return;
    SetEvent(g_hHookStop);
    WaitForSingleObject(g_hHookThread, HookThreadEndWait);
    CloseHandle(g_hHookThread);
    g_hHookThread = nullptr;
    g_hKeyboardHook = nullptr;
}

HANDLE KeyboardHookThreadHandle()
{
    return g_hHookThread;
}

// The hook's thread ended without being told (its hook went with it): the
// hook is put back, or, when it cannot be, the keys are filtered as without
// one from the start, the phone keys taken from the shell included.
void ReplaceLostKeyboardHook()
{
    if (!g_hHookThread || WaitForSingleObject(g_hHookThread, 0) != WAIT_OBJECT_0)
        return;
    CloseHandle(g_hHookThread);
    g_hHookThread = nullptr;
    g_hKeyboardHook = nullptr;
    ClientLog("Keyboard hook lost\n");
    StartKeyboardFilter();
    if (!g_hKeyboardHook)
        TakePhoneKeys(g_hMainWnd);
}
