// Subclassing a window of another process, which the device allows and the
// desktop refuses. A message hook from this DLL, set on the window's thread,
// puts a forwarding procedure into the window's process; it hands each
// message whose parameters are plain values to a proxy window in the
// subclassing process, which runs the subclass procedure there, with that
// program's own state. The proxies live on a thread of the layer's own, as
// long as the process: a subclass made by a short-lived thread outlives it,
// and the other program never waits for a busy thread of the subclasser (on
// the device the procedure runs on the window's own thread). The "previous procedure" the caller gets is the
// proxy; CallWindowProc with it asks the window's process to run the
// original procedure, and setting the proxy back ends the subclass.
// Messages that carry pointers go to the original procedure only: a
// pointer means nothing in the other process.
#define CE_LAYER_IMPLEMENTATION
#include <ce/mapped.h>

#include <map>
#include <mutex>
#include <set>

namespace {

const wchar_t kProxyClass[] = L"CeRemoteSubclassProxy";
// Window properties: on the subclassed window (kept in its process's view)
const wchar_t kOriginalProp[] = L"CeRemoteOriginal";
const wchar_t kProxyProp[] = L"CeRemoteProxy";
// and on either window for the two parameters of the message in transit.
const wchar_t kWParamProp[] = L"CeRemoteWParam";
const wchar_t kLParamProp[] = L"CeRemoteLParam";
// On the subclassed window while a request for its original procedure is
// on its way; the forwarding procedure takes it off as it serves one.
const wchar_t kUnservedProp[] = L"CeRemoteUnserved";
// On the proxy: the subclass procedure and the window it serves.
const wchar_t kProcProp[] = L"CeRemoteProc";
const wchar_t kTargetProp[] = L"CeRemoteTarget";

UINT Message(const wchar_t *name) { return RegisterWindowMessageW(name); }
UINT InstallMessage() { static UINT m = Message(L"CeRemoteSubclassInstall"); return m; }
UINT ForwardMessage() { static UINT m = Message(L"CeRemoteSubclassForward"); return m; }
UINT OriginalMessage() { static UINT m = Message(L"CeRemoteSubclassOriginal"); return m; }
UINT RemoveMessage() { static UINT m = Message(L"CeRemoteSubclassRemove"); return m; }

std::mutex g_lock;
std::set<HWND> g_proxies;
// Proxies handed out by GetWindowLongPtr before the subclass that uses them.
std::map<HWND, HWND> g_pending;
// Proxies of ended subclasses: a message still inside the subclass
// procedure when it ended is passed on to the window's own procedure.
std::set<HWND> g_ended;

bool IsProxy(WNDPROC proc)
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_proxies.count(reinterpret_cast<HWND>(proc)) != 0;
}

bool IsEndedProxy(WNDPROC proc)
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_ended.count(reinterpret_cast<HWND>(proc)) != 0;
}

HMODULE ThisModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

// Messages whose parameters are values, not addresses; application and
// registered messages are taken to carry values, as they must between
// programs.
bool CarriesOnlyValues(UINT msg)
{
    return (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) ||
           (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || msg == WM_HOTKEY ||
           msg == WM_COMMAND || msg == WM_TIMER || msg == WM_ACTIVATE || msg == WM_SHOWWINDOW ||
           msg == WM_ENABLE || msg == WM_CLOSE || msg == WM_SETFOCUS || msg == WM_KILLFOCUS ||
           msg == WM_CANCELMODE || msg >= WM_USER;
}

void PutParams(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    SetPropW(hwnd, kWParamProp, reinterpret_cast<HANDLE>(wParam));
    SetPropW(hwnd, kLParamProp, reinterpret_cast<HANDLE>(lParam));
}

WPARAM TakenWParam(HWND hwnd) { return reinterpret_cast<WPARAM>(GetPropW(hwnd, kWParamProp)); }
LPARAM TakenLParam(HWND hwnd) { return reinterpret_cast<LPARAM>(GetPropW(hwnd, kLParamProp)); }

// In the window's process.
LRESULT CALLBACK ForwardingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto original = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kOriginalProp));
    if (msg == OriginalMessage()) {
        RemovePropW(hwnd, kUnservedProp);
        return CallWindowProcW(original, hwnd, static_cast<UINT>(wParam), TakenWParam(hwnd),
                               TakenLParam(hwnd));
    }
    if (msg == RemoveMessage()) {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropW(hwnd, kOriginalProp);
        RemovePropW(hwnd, kProxyProp);
        return TRUE;
    }
    // The request that installed this procedure reaches it once the hook is done.
    if (msg == InstallMessage())
        return 0;
    HWND proxy = static_cast<HWND>(GetPropW(hwnd, kProxyProp));
    if (!CarriesOnlyValues(msg) || !IsWindow(proxy))
        return CallWindowProcW(original, hwnd, msg, wParam, lParam);
    PutParams(proxy, wParam, lParam);
    return SendMessageW(proxy, ForwardMessage(), msg, 0);
}

// In the window's process, on the message that asks for the subclass.
LRESULT CALLBACK InstallHook(int code, WPARAM wParam, LPARAM lParam)
{
    auto *call = reinterpret_cast<CWPSTRUCT *>(lParam);
    if (code != HC_ACTION || call->message != InstallMessage())
        return CallNextHookEx(nullptr, code, wParam, lParam);
    // A subclass whose process has ended is replaced, as on the device; a
    // live one of another process is not chained.
    if (GetPropW(call->hwnd, kOriginalProp)) {
        if (!IsWindow(static_cast<HWND>(GetPropW(call->hwnd, kProxyProp))))
            SetPropW(call->hwnd, kProxyProp, reinterpret_cast<HANDLE>(call->wParam));
    } else {
        // The forwarding procedure must outlive the hook that brought it.
        wchar_t self[MAX_PATH];
        if (GetModuleFileNameW(ThisModule(), self, MAX_PATH))
            LoadLibraryW(self);
        LONG_PTR original = SetWindowLongPtrW(call->hwnd, GWLP_WNDPROC,
                                              reinterpret_cast<LONG_PTR>(ForwardingProc));
        SetPropW(call->hwnd, kOriginalProp, reinterpret_cast<HANDLE>(original));
        SetPropW(call->hwnd, kProxyProp, reinterpret_cast<HANDLE>(call->wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// In the subclassing process.
LRESULT CALLBACK ProxyProc(HWND proxy, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != ForwardMessage())
        return DefWindowProcW(proxy, msg, wParam, lParam);
    auto proc = reinterpret_cast<WNDPROC>(GetPropW(proxy, kProcProp));
    HWND target = static_cast<HWND>(GetPropW(proxy, kTargetProp));
    if (!proc)
        return DefWindowProcW(proxy, msg, wParam, lParam);
    return proc(target, static_cast<UINT>(wParam), TakenWParam(proxy), TakenLParam(proxy));
}

// The proxies' thread: makes a proxy when asked, and serves the messages
// forwarded to them until the process ends.
struct ProxyRequest {
    HWND target;
    LONG_PTR proc;
    HWND proxy;
    HANDLE done;
};
const UINT kMakeProxy = WM_APP + 1;
DWORD g_proxyThreadId;
std::once_flag g_proxyThreadStarted;

HWND MakeProxyWindow(HWND target, LONG_PTR proc)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ProxyProc;
    wc.hInstance = ThisModule();
    wc.lpszClassName = kProxyClass;
    RegisterClassW(&wc);
    HWND proxy = CreateWindowExW(0, kProxyClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 wc.hInstance, nullptr);
    if (!proxy)
        return nullptr;
    SetPropW(proxy, kProcProp, reinterpret_cast<HANDLE>(proc));
    SetPropW(proxy, kTargetProp, target);
    return proxy;
}

DWORD WINAPI ProxyThread(LPVOID ready)
{
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists from here on
    SetEvent(static_cast<HANDLE>(ready));
    // The device runs a subclass on the window's own thread; this stand-in
    // for it must not end on a WM_QUIT that any program can post to it.
    for (BOOL got; (got = GetMessageW(&msg, nullptr, 0, 0)) != -1;) {
        if (!got)
            continue;
        if (!msg.hwnd && msg.message == kMakeProxy) {
            ProxyRequest *request = reinterpret_cast<ProxyRequest *>(msg.lParam);
            request->proxy = MakeProxyWindow(request->target, request->proc);
            SetEvent(request->done);
            continue;
        }
        DispatchMessageW(&msg);
    }
    return 0;
}

void StartProxyThread()
{
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, ProxyThread, ready, 0, &g_proxyThreadId);
    if (thread) {
        WaitForSingleObject(ready, INFINITE);
        CloseHandle(thread);
    } else {
        g_proxyThreadId = 0;
    }
    CloseHandle(ready);
}

HWND CreateProxy(HWND target, LONG_PTR proc)
{
    std::call_once(g_proxyThreadStarted, StartProxyThread);
    ProxyRequest request = {target, proc, nullptr, CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    if (!request.done)
        return nullptr;
    if (g_proxyThreadId &&
        PostThreadMessageW(g_proxyThreadId, kMakeProxy, 0, reinterpret_cast<LPARAM>(&request)))
        WaitForSingleObject(request.done, INFINITE);
    CloseHandle(request.done);
    if (!request.proxy)
        return nullptr;
    std::lock_guard<std::mutex> guard(g_lock);
    g_proxies.insert(request.proxy);
    g_ended.erase(request.proxy);
    return request.proxy;
}

// A proxy is destroyed by its own thread: WM_CLOSE's default handling.
void DestroyProxy(HWND proxy)
{
    SendMessageW(proxy, WM_CLOSE, 0, 0);
}

// The proxy that GetWindowLongPtr handed out for the window, if any.
HWND TakePendingProxy(HWND hwnd)
{
    std::lock_guard<std::mutex> guard(g_lock);
    auto pending = g_pending.find(hwnd);
    if (pending == g_pending.end())
        return nullptr;
    HWND proxy = pending->second;
    g_pending.erase(pending);
    return proxy;
}

LONG_PTR SubclassRemoteWindow(HWND hwnd, DWORD threadId, LONG_PTR proc)
{
    HWND proxy = TakePendingProxy(hwnd);
    if (proxy)
        SetPropW(proxy, kProcProp, reinterpret_cast<HANDLE>(proc));
    else
        proxy = CreateProxy(hwnd, proc);
    if (!proxy)
        return 0;
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, InstallHook, ThisModule(), threadId);
    if (hook) {
        SendMessageW(hwnd, InstallMessage(), reinterpret_cast<WPARAM>(proxy), 0);
        UnhookWindowsHookEx(hook);
    }
    if (!hook || GetPropW(hwnd, kProxyProp) != proxy) {
        {
            std::lock_guard<std::mutex> guard(g_lock);
            g_proxies.erase(proxy);
        }
        DestroyProxy(proxy);
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    return reinterpret_cast<LONG_PTR>(proxy);
}

// Putting back the "previous procedure" (the proxy) ends the subclass.
LONG_PTR RemoveRemoteSubclass(HWND hwnd, HWND proxy)
{
    LONG_PTR current = reinterpret_cast<LONG_PTR>(GetPropW(proxy, kProcProp));
    if (GetPropW(hwnd, kProxyProp) == proxy)
        SendMessageW(hwnd, RemoveMessage(), 0, 0);
    {
        std::lock_guard<std::mutex> guard(g_lock);
        g_proxies.erase(proxy);
        g_ended.insert(proxy);
    }
    DestroyProxy(proxy);
    return current;
}

}  // namespace

extern "C" LONG_PTR WINAPI CeSetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    DWORD processId = 0;
    DWORD threadId = GetWindowThreadProcessId(hwnd, &processId);
    if (index != GWLP_WNDPROC || !threadId || processId == GetCurrentProcessId())
        return SetWindowLongPtrW(hwnd, index, value);
    if (IsProxy(reinterpret_cast<WNDPROC>(value)))
        return RemoveRemoteSubclass(hwnd, reinterpret_cast<HWND>(value));
    return SubclassRemoteWindow(hwnd, threadId, value);
}

// The window's procedure as the caller sees it: its own subclass procedure
// while it holds one, else the proxy that its next subclass will hand back
// as the previous procedure. Stored before that subclass, it is in place
// for the first message the subclass procedure passes on.
extern "C" LONG_PTR WINAPI CeGetWindowLongPtr(HWND hwnd, int index)
{
    DWORD processId = 0;
    DWORD threadId = GetWindowThreadProcessId(hwnd, &processId);
    if (index != GWLP_WNDPROC || !threadId || processId == GetCurrentProcessId())
        return GetWindowLongPtrW(hwnd, index);
    HWND current = static_cast<HWND>(GetPropW(hwnd, kProxyProp));
    if (IsProxy(reinterpret_cast<WNDPROC>(current)))
        return reinterpret_cast<LONG_PTR>(GetPropW(current, kProcProp));
    {
        std::lock_guard<std::mutex> guard(g_lock);
        auto pending = g_pending.find(hwnd);
        if (pending != g_pending.end())
            return reinterpret_cast<LONG_PTR>(pending->second);
    }
    HWND proxy = CreateProxy(hwnd, 0);
    if (!proxy)
        return 0;
    std::lock_guard<std::mutex> guard(g_lock);
    g_pending[hwnd] = proxy;
    return reinterpret_cast<LONG_PTR>(proxy);
}

extern "C" LRESULT WINAPI CeCallWindowProc(WNDPROC previous, HWND hwnd, UINT msg, WPARAM wParam,
                                           LPARAM lParam)
{
    // The window has its own procedure back: the message itself reaches it.
    if (IsEndedProxy(previous))
        return SendMessageW(hwnd, msg, wParam, lParam);
    if (!IsProxy(previous))
        return CallWindowProcW(previous, hwnd, msg, wParam, lParam);
    PutParams(hwnd, wParam, lParam);
    SetPropW(hwnd, kUnservedProp, reinterpret_cast<HANDLE>(1));
    LRESULT result = SendMessageW(hwnd, OriginalMessage(), msg, 0);
    // The subclass ended before the request came: the window's own
    // procedure took it as unknown, and takes the message itself now.
    if (RemovePropW(hwnd, kUnservedProp))
        return SendMessageW(hwnd, msg, wParam, lParam);
    return result;
}
