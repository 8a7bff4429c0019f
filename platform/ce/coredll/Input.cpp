// Keyboard calls whose device meaning differs (see <ce/mapped.h>).
#define CE_LAYER_IMPLEMENTATION
#include <ce/kernel.h>
#include <ce/mapped.h>

#include <mutex>
#include <set>
#include <utility>

namespace {

const int kDeviceKeyboardLowLevelHook = 20;
const DWORD kDeviceSilentKeyEvent = 0x0004;

// Hot keys registered for the key's release, by window and id. Desktop hot
// keys fire on the press; a message hook on the registering thread marks
// their WM_HOTKEY with MOD_KEYUP as the device's would be.
std::mutex g_keyUpLock;
std::set<std::pair<HWND, int>> g_keyUpHotKeys;
thread_local HHOOK t_hotKeyHook = nullptr;

bool IsKeyUpHotKey(HWND hwnd, int id)
{
    std::lock_guard<std::mutex> guard(g_keyUpLock);
    return g_keyUpHotKeys.count({hwnd, id}) != 0;
}

LRESULT CALLBACK MarkKeyUpHotKeys(int code, WPARAM wParam, LPARAM lParam)
{
    MSG *msg = reinterpret_cast<MSG *>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == WM_HOTKEY &&
        IsKeyUpHotKey(msg->hwnd, static_cast<int>(msg->wParam)))
        msg->lParam |= MOD_KEYUP;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL RegisterOnThisThread(HWND hwnd, int id, UINT modifiers, UINT virtualKey)
{
    bool keyUp = (modifiers & MOD_KEYUP) != 0;
    if (!RegisterHotKey(hwnd, id, modifiers & ~UINT(MOD_KEYUP), virtualKey))
        return FALSE;
    if (keyUp) {
        if (!t_hotKeyHook)
            t_hotKeyHook = SetWindowsHookExW(WH_GETMESSAGE, MarkKeyUpHotKeys, nullptr,
                                             GetCurrentThreadId());
        std::lock_guard<std::mutex> guard(g_keyUpLock);
        g_keyUpHotKeys.insert({hwnd, id});
    }
    return TRUE;
}

// A registration asked for by another thread of the window's process, run on
// the window's own thread, which the desktop requires.
struct HotKeyRequest {
    HWND hwnd;
    int id;
    UINT modifiers;
    UINT virtualKey;
    BOOL result;
    DWORD error;
};

UINT RegisterRequestMessage()
{
    static UINT message = RegisterWindowMessageW(L"CeRegisterHotKeyRequest");
    return message;
}

LRESULT CALLBACK RegisterOnWindowThread(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT *call = reinterpret_cast<const CWPSTRUCT *>(lParam);
    if (code == HC_ACTION && call->message == RegisterRequestMessage()) {
        HotKeyRequest *request = reinterpret_cast<HotKeyRequest *>(call->lParam);
        request->result = RegisterOnThisThread(request->hwnd, request->id, request->modifiers,
                                               request->virtualKey);
        request->error = GetLastError();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL RegisterOnOtherThread(HWND hwnd, DWORD threadId, int id, UINT modifiers, UINT virtualKey)
{
    HotKeyRequest request = {hwnd, id, modifiers, virtualKey, FALSE, ERROR_INVALID_WINDOW_HANDLE};
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, RegisterOnWindowThread, nullptr, threadId);
    if (!hook)
        return FALSE;
    SendMessageW(hwnd, RegisterRequestMessage(), 0, reinterpret_cast<LPARAM>(&request));
    UnhookWindowsHookEx(hook);
    SetLastError(request.error);
    return request.result;
}

}  // namespace

extern "C" HHOOK WINAPI CeSetWindowsHookEx(int id, HOOKPROC proc, HINSTANCE module,
                                           DWORD threadId)
{
    if (id == kDeviceKeyboardLowLevelHook)
        id = WH_KEYBOARD_LL;
    return SetWindowsHookExW(id, proc, module, threadId);
}

// The device lets any thread register a hot key for a window of its
// process; the desktop only the window's own thread.
extern "C" BOOL WINAPI CeRegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT virtualKey)
{
    DWORD processId = 0;
    DWORD threadId = hwnd ? GetWindowThreadProcessId(hwnd, &processId) : 0;
    if (threadId && threadId != GetCurrentThreadId() && processId == GetCurrentProcessId())
        return RegisterOnOtherThread(hwnd, threadId, id, modifiers, virtualKey);
    return RegisterOnThisThread(hwnd, id, modifiers, virtualKey);
}

extern "C" BOOL WINAPI CeUnregisterHotKey(HWND hwnd, int id)
{
    {
        std::lock_guard<std::mutex> guard(g_keyUpLock);
        g_keyUpHotKeys.erase({hwnd, id});
    }
    return UnregisterHotKey(hwnd, id);
}

// The device's silent flag (no key click) is the desktop's unicode flag.
extern "C" void WINAPI CeKeybdEvent(BYTE virtualKey, BYTE scan, DWORD flags, ULONG_PTR extra)
{
    keybd_event(virtualKey, scan, flags & ~kDeviceSilentKeyEvent, extra);
}
