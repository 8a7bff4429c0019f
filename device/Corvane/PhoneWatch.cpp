// The phone watcher: finds the phone program's window once, hooks into it so
// that the kiosk desktop comes back after the hang-up key, and, without the
// keyboard hook, takes the call and hang-up keys the settings do not enable.
#include "Client.h"

#include "ClientRules.h"
#include "ClientSettings.h"
#include "Helper.h"

static const int PhoneLooks = 31;
static const DWORD PhoneLookPause = 1000;

// Written by the watcher, read by the shutdown on the main thread.
static volatile HWND g_hPhoneWnd;
static volatile WNDPROC g_pfnOldPhoneProc;
// The phone keys the client took from the shell, one bit each: the end of
// the kiosk gives back exactly these, whatever the settings say by then.
static volatile LONG g_PhoneKeysTaken;

static HWND FindPhoneWindow()
{
    return FindWindow(L"MSCprog", L"Phone ");
}

static LRESULT CALLBACK PhoneWndSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = CallWindowProc(g_pfnOldPhoneProc, hwnd, msg, wParam, lParam);
    if (msg == WM_HOTKEY && HIWORD(lParam) == HangupKey && (LOWORD(lParam) & MOD_KEYUP)) {
        HWND desktop = FindWindow(DESKTOP_WINDOW_CLASS, nullptr);
        if (desktop)
            BringToFrontActivated(desktop);
    }
    return result;
}

INT32 SubclassPhoneWindow()
{
    if (g_pfnOldPhoneProc)
        return 0;
    g_hPhoneWnd = FindPhoneWindow();
    if (!g_hPhoneWnd)
        return 0;
    // Stored first: the subclass procedure passes on from its first message.
    g_pfnOldPhoneProc = reinterpret_cast<WNDPROC>(GetWindowLongPtr(g_hPhoneWnd, GWLP_WNDPROC));
    if (g_pfnOldPhoneProc &&
        SetWindowLongPtr(g_hPhoneWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PhoneWndSubclassProc)))
        return 1;
    g_pfnOldPhoneProc = nullptr;
    return 0;
}

INT32 UnsubclassPhoneWindow()
{
    if (!g_pfnOldPhoneProc)
        return 0;
    if (g_hPhoneWnd)
        SetWindowLongPtr(g_hPhoneWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnOldPhoneProc));
    g_pfnOldPhoneProc = nullptr;
    return 1;
}

// Once the kiosk ends the watcher stops where it is: the shutdown undoes
// what it did so far, and nothing may follow the shutdown's release. The
// monitor clears the exit event as it ends, which a watcher between two
// waits would miss: the leaving flag, never cleared, is looked at too (at
// the latest when the pause ends).
static bool KioskEnding(DWORD waitMs)
{
    if (g_bLeavingKiosk)
        return true;
    if (!g_hExitEvent)
        Sleep(waitMs);
    else if (WaitForSingleObject(g_hExitEvent, waitMs) == WAIT_OBJECT_0)
        return true;
    return g_bLeavingKiosk != 0;
}

DWORD WINAPI PhoneWatchThread(LPVOID mainWindow)
{
    HWND main = *static_cast<HWND *>(mainWindow);
    HWND phone = nullptr;
    for (int look = 0; look < PhoneLooks; ++look) {
        if (KioskEnding(0))
            return 0;
        if ((phone = FindPhoneWindow()) != nullptr)
            break;
        if (look + 1 < PhoneLooks && KioskEnding(PhoneLookPause))
            return 0;
    }
    if (KioskEnding(0))
        return 0;
    if (phone)
        SubclassPhoneWindow();
    if (!g_hKeyboardHook)
        TakePhoneKeys(main);
    return 0;
}

static LONG PhoneKeyBit(UINT key)
{
    return key == CallKey ? 1 : 2;
}

void TakePhoneKeys(HWND window)
{
    DeviceSettings settings = CopySettings();
    const struct { UINT key; int32_t enabled; } keys[] = {
        {CallKey, settings.Phone.EnableCallButton}, {HangupKey, settings.Phone.EnableHangupButton}};
    for (const auto &k : keys) {
        if (k.enabled || (g_PhoneKeysTaken & PhoneKeyBit(k.key)))
            continue;
        TakeHardwareKey(k.key, window);
        InterlockedOr(&g_PhoneKeysTaken, PhoneKeyBit(k.key));
    }
}

void ReturnPhoneKeys()
{
    for (UINT key : {CallKey, HangupKey}) {
        if (!(InterlockedAnd(&g_PhoneKeysTaken, ~PhoneKeyBit(key)) & PhoneKeyBit(key)))
            continue;
        HWND phoneDialog = FindWindow(L"Dialog", L"Phone ");
        if (phoneDialog)
            TakeHardwareKey(key, phoneDialog);
    }
}
