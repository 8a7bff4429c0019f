// The low-level keyboard hook of DisableKeypad: enabled keys pass, others
// are dropped; a released key beeps once for each shortcut that names it.
// The hook runs on a thread of its own that does nothing but serve it: a
// hook that does not answer in time is passed by, and the main thread is
// busy for long stretches while it launches the kiosk desktop.
#include "Client.h"

#include "ClientRules.h"
#include "ClientSettings.h"

#include <ce/sound.h>

// How long the end of the kiosk waits for the hook's thread to unhook.
static const DWORD HookThreadEndWait = 2000;

static HANDLE g_hHookThread;
static DWORD g_HookThreadId;

void FindShortcut(UINT virtualKey)
{
    DeviceSettings settings = CopySettings();
    for (int i = CountShortcuts(settings.Keypad.Shortcuts, virtualKey); i > 0; --i)
        MessageBeep(MB_OK);
}

LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    const KBDLLHOOKSTRUCT *key = reinterpret_cast<const KBDLLHOOKSTRUCT *>(lParam);
    UINT vk = key->vkCode;
    DeviceSettings settings = CopySettings();
    if (settings.Log.EnableLogging)
        ClientLog("[Key Event] Key Code : 0x%x (%d)\n", vk, vk);
    if (key->flags & LLKHF_UP)
        FindShortcut(vk);
    if (KeyPassesHook(settings, vk, key->scanCode))
        return CallNextHookEx(nullptr, code, wParam, lParam);
    ClientLog("[Key] : 0x%x\n", vk);
    return 1;
}

struct HookStart {
    HANDLE Ready;
    HHOOK Hook;
};

static DWORD WINAPI KeyboardHookThread(LPVOID parameter)
{
    HookStart *start = static_cast<HookStart *>(parameter);
    // The thread's message queue exists before anyone can post it the end.
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    HHOOK hook = SetWindowsHookEx(WH_KEYBOARD_LL, KeyboardHookProc, GetModuleHandleW(nullptr), 0);
    start->Hook = hook;
    SetEvent(start->Ready);
    if (!hook)
        return 0;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    UnhookWindowsHookEx(hook);
    return 0;
}

HHOOK InstallKeyboardHook()
{
    HookStart start = {CreateEventW(nullptr, TRUE, FALSE, nullptr), nullptr};
    if (!start.Ready)
        return nullptr;
    HANDLE thread = CreateThread(nullptr, 0, KeyboardHookThread, &start, 0, &g_HookThreadId);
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
    PostThreadMessageW(g_HookThreadId, WM_QUIT, 0, 0);
    WaitForSingleObject(g_hHookThread, HookThreadEndWait);
    CloseHandle(g_hHookThread);
    g_hHookThread = nullptr;
    g_hKeyboardHook = nullptr;
}
