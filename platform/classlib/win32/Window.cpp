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

// The message that a window procedure is answering now, for Default();
// nested messages save and restore it.
struct CurrentMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
CurrentMessage s_current;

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
    if (m_hWnd)
        Detach();
    m_hWnd = hwnd;
    AttachedWindows()[hwnd] = this;
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    if (m_pfnSuper) {
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        m_pfnSuper = nullptr;
    }
    auto found = AttachedWindows().find(hwnd);
    if (found != AttachedWindows().end() && found->second == this)
        AttachedWindows().erase(found);
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return FALSE;
    Attach(hwnd);
    PreSubclassWindow();
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProc)));
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(int id, CWnd* parent)
{
    return SubclassWindow(parent->GetDlgItem(id));
}

LRESULT CALLBACK CWnd::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = FromHandle(hwnd);
    if (!wnd || !wnd->m_pfnSuper)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    const CurrentMessage outer = s_current;
    s_current = {hwnd, message, wParam, lParam};
    LRESULT result = 0;
    if (message == WM_NCDESTROY) {
        const WNDPROC own = wnd->m_pfnSuper;
        wnd->Detach();
        result = CallWindowProcA(own, hwnd, message, wParam, lParam);
    } else if (!wnd->Dispatch(message, wParam, lParam, &result)) {
        result = wnd->Default();
    }
    s_current = outer;
    return result;
}

LRESULT CWnd::Default()
{
    const CurrentMessage& m = s_current;
    if (m_pfnSuper && m.hwnd == m_hWnd)
        return CallWindowProcA(m_pfnSuper, m.hwnd, m.message, m.wParam, m.lParam);
    return DefWindowProcA(m.hwnd, m.message, m.wParam, m.lParam);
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
    // A window through the object's procedure detached at its end; one
    // attached alone is let go here.
    if (m_hWnd == hwnd)
        Detach();
    return destroyed;
}

bool CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    if (message == WM_COMMAND)
        return OnCommand(wParam, lParam) != FALSE;
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, result) != FALSE;
    if (CWnd* control = OwnerDrawnControl(message, lParam))
        if (control->OnChildNotify(message, wParam, lParam, result))
            return true;
    const MessageEntry* entry = GetMessageMap()->Find(MessageEntry::Message, message, 0);
    return entry && entry->call(this, wParam, lParam, result);
}

CWnd* CWnd::OwnerDrawnControl(UINT message, LPARAM lParam) const
{
    if (message == WM_DRAWITEM) {
        const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        return item->CtlType == ODT_MENU ? nullptr : FromHandle(item->hwndItem);
    }
    if (message == WM_MEASUREITEM) {
        const MEASUREITEMSTRUCT* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        return item->CtlType == ODT_MENU ? nullptr
                                         : FromHandle(GetDlgItem(static_cast<int>(item->CtlID)));
    }
    return nullptr;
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
    const MessageEntry* entry = nullptr;
    if (message == WM_COMMAND)
        entry = GetMessageMap()->Find(MessageEntry::CommandReflect, HIWORD(wParam), 0);
    else if (message == WM_NOTIFY)
        entry = GetMessageMap()->Find(MessageEntry::NotifyReflect,
                                      reinterpret_cast<const NMHDR*>(lParam)->code, 0);
    else
        entry = GetMessageMap()->Find(MessageEntry::MessageReflect, message, 0);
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
