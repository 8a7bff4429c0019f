#include <classlib/Window.h>

#include <unordered_map>

namespace {

// The objects attached to windows. Windows and their objects live on the
// GUI thread only.
std::unordered_map<HWND, CWnd*>& AttachedWindows()
{
    static std::unordered_map<HWND, CWnd*> windows;
    return windows;
}

bool InRange(const MessageEntry& entry, UINT id)
{
    return id >= entry.firstId && id <= entry.lastId;
}

} // namespace

const MessageEntry* MessageMap::Find(MessageEntry::Kind kind, UINT message, UINT id) const
{
    for (const MessageMap* map = this; map; map = map->m_base)
        for (const MessageEntry& entry : map->m_entries)
            if (entry.kind == kind && entry.message == message
                && (kind == MessageEntry::Message || InRange(entry, id)))
                return &entry;
    return nullptr;
}

CWnd::~CWnd()
{
    if (m_hWnd)
        Detach();
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    auto found = AttachedWindows().find(hwnd);
    return found == AttachedWindows().end() ? nullptr : found->second;
}

void CWnd::Attach(HWND hwnd)
{
    m_hWnd = hwnd;
    AttachedWindows()[hwnd] = this;
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    AttachedWindows().erase(hwnd);
    m_hWnd = nullptr;
    return hwnd;
}

const MessageMap* CWnd::GetMessageMap() const
{
    static const MessageMap map(nullptr, {});
    return &map;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return PostMessageA(m_hWnd, message, wParam, lParam);
}

CString CWnd::GetWindowText() const
{
    const int length = GetWindowTextLengthA(m_hWnd);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowTextA(m_hWnd, &text[0], length + 1);
    return CString(text.c_str());
}

BOOL CWnd::SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags)
{
    return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    HWND hwnd = m_hWnd;
    const BOOL destroyed = ::DestroyWindow(hwnd);
    // A dialog detaches itself as its window goes; other windows here.
    if (m_hWnd == hwnd)
        Detach();
    return destroyed;
}

void DetachDescendants(HWND parent)
{
    auto& windows = AttachedWindows();
    for (auto it = windows.begin(); it != windows.end();) {
        if (IsChild(parent, it->first)) {
            it->second->m_hWnd = nullptr;
            it = windows.erase(it);
        } else {
            ++it;
        }
    }
}

bool CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    if (message == WM_COMMAND)
        return OnCommand(wParam, lParam) != FALSE;
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, result) != FALSE;
    const MessageEntry* entry = GetMessageMap()->Find(MessageEntry::Message, message, 0);
    return entry && entry->call(this, wParam, lParam, result);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    CWnd* control = lParam ? FromHandle(reinterpret_cast<HWND>(lParam)) : nullptr;
    if (control && control->OnChildNotify(WM_COMMAND, wParam, lParam, &result))
        return TRUE;
    const MessageEntry* entry =
        GetMessageMap()->Find(MessageEntry::Command, HIWORD(wParam), LOWORD(wParam));
    return entry && entry->call(this, wParam, lParam, &result);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    CWnd* control = FromHandle(header->hwndFrom);
    if (control && control->OnChildNotify(WM_NOTIFY, wParam, lParam, result))
        return TRUE;
    const MessageEntry* entry = GetMessageMap()->Find(
        MessageEntry::Notify, header->code, static_cast<UINT>(header->idFrom));
    return entry && entry->call(this, wParam, lParam, result);
}

bool CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_NOTIFY)
        return false;
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    const MessageEntry* entry =
        GetMessageMap()->Find(MessageEntry::NotifyReflect, header->code, 0);
    return entry && entry->call(this, wParam, lParam, result);
}

bool PreTranslateThroughWindows(MSG* msg)
{
    for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
        CWnd* wnd = CWnd::FromHandle(hwnd);
        if (wnd && wnd->PreTranslateMessage(msg))
            return true;
        // Up through the windows that hold it, not on to a popup's owner.
        if (!(GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD))
            break;
    }
    return false;
}
