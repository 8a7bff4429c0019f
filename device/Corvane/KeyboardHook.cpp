// The low-level keyboard hook of DisableKeypad: enabled keys pass, others
// are dropped; a released key beeps once for each shortcut that names it.
// Runs on the main thread, which replaces the settings itself.
#include "Client.h"

#include "ClientRules.h"
#include "ClientSettings.h"

void FindShortcut(UINT virtualKey)
{
    for (int i = CountShortcuts(g_DeviceSettings.Keypad.Shortcuts, virtualKey); i > 0; --i)
        MessageBeep(MB_OK);
}

LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    const KBDLLHOOKSTRUCT *key = reinterpret_cast<const KBDLLHOOKSTRUCT *>(lParam);
    UINT vk = key->vkCode;
    if (g_DeviceSettings.Log.EnableLogging)
        ClientLog("[Key Event] Key Code : 0x%x (%d)\n", vk, vk);
    if (key->flags & LLKHF_UP)
        FindShortcut(vk);
    if (KeyPassesHook(g_DeviceSettings, vk, key->scanCode))
        return CallNextHookEx(nullptr, code, wParam, lParam);
    ClientLog("[Key] : 0x%x\n", vk);
    return 1;
}
