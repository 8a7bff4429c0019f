// Windows as objects: a CWnd stands for one window and answers its messages
// through a message map, a table of handlers that each class extends with
// its own rows. Every window and message of the studio is handled on its
// one GUI thread.
#pragma once

#include <classlib/StringClass.h>

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <vector>

class CWnd;

// One row of a message map.
struct MessageEntry {
    enum Kind {
        Message,       // a window message
        Command,       // WM_COMMAND of a menu item or control, by id and notification code
        Notify,        // WM_NOTIFY from a control, by code and sender id
        NotifyReflect, // WM_NOTIFY that a control handles itself, by code
    };
    Kind kind;
    UINT message; // Message: the message; Command, Notify, NotifyReflect: the code
    UINT firstId;
    UINT lastId;
    // Runs the handler; false lets the message go on to its default handling.
    std::function<bool(CWnd*, WPARAM, LPARAM, LRESULT*)> call;
};

// A class's map: its own rows, then its base class's map.
class MessageMap {
public:
    MessageMap(const MessageMap* base, std::initializer_list<MessageEntry> entries)
        : m_base(base), m_entries(entries)
    {
    }
    const MessageEntry* Find(MessageEntry::Kind kind, UINT message, UINT id) const;

private:
    const MessageMap* m_base;
    std::vector<MessageEntry> m_entries;
};

class CWnd {
public:
    HWND m_hWnd = nullptr;

    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd();

    // The object attached to a window, or null for a window that has none.
    static CWnd* FromHandle(HWND hwnd);
    void Attach(HWND hwnd);
    HWND Detach();
    operator HWND() const { return m_hWnd; }

    virtual const MessageMap* GetMessageMap() const;
    // A last look at a message before it is dispatched; true when taken.
    virtual BOOL PreTranslateMessage(MSG* msg);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    void SetWindowText(const char* text) { SetWindowTextA(m_hWnd, text); }
    CString GetWindowText() const;
    BOOL ShowWindow(int show) { return ::ShowWindow(m_hWnd, show); }
    BOOL EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    HWND SetFocus() { return ::SetFocus(m_hWnd); }
    void GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
    void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
    BOOL SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags);
    void Invalidate(BOOL erase = TRUE) { InvalidateRect(m_hWnd, nullptr, erase); }
    BOOL DestroyWindow();

    // The window's message through its map: WM_COMMAND and WM_NOTIFY by way
    // of OnCommand and OnNotify, other messages by their rows. False when
    // nothing handled it.
    bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

protected:
    // Commands and notifications go first to the control that sent them (a
    // reflected notification), then to this window's map.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A control's own handling of a notification that it sent its parent.
    virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
};

// Detaches the objects of every window inside parent (its controls), which
// are destroyed with it.
void DetachDescendants(HWND parent);

// Runs the message through PreTranslateMessage of its window and of the
// windows that hold it, up to the top-level window; true when one took it.
bool PreTranslateThroughWindows(MSG* msg);

// Rows of message maps, one builder per handler form.
namespace msgmap {

template <typename T>
MessageEntry Message(UINT message, LRESULT (T::*handler)(WPARAM, LPARAM))
{
    return {MessageEntry::Message, message, 0, 0,
            [handler](CWnd* wnd, WPARAM wParam, LPARAM lParam, LRESULT* result) {
                *result = (static_cast<T*>(wnd)->*handler)(wParam, lParam);
                return true;
            }};
}

template <typename T>
MessageEntry Message(UINT message, void (T::*handler)())
{
    return {MessageEntry::Message, message, 0, 0, [handler](CWnd* wnd, WPARAM, LPARAM, LRESULT*) {
                (static_cast<T*>(wnd)->*handler)();
                return true;
            }};
}

// WM_ACTIVATE, observed: the default activation handling still runs.
template <typename T>
MessageEntry Activate(void (T::*handler)(UINT state, HWND other, BOOL minimized))
{
    return {MessageEntry::Message, WM_ACTIVATE, 0, 0,
            [handler](CWnd* wnd, WPARAM wParam, LPARAM lParam, LRESULT*) {
                (static_cast<T*>(wnd)->*handler)(LOWORD(wParam), reinterpret_cast<HWND>(lParam),
                                                 HIWORD(wParam) != 0);
                return false;
            }};
}

// A menu command or a button click (BN_CLICKED).
template <typename T>
MessageEntry Command(UINT id, void (T::*handler)())
{
    return {MessageEntry::Command, 0, id, id, [handler](CWnd* wnd, WPARAM, LPARAM, LRESULT*) {
                (static_cast<T*>(wnd)->*handler)();
                return true;
            }};
}

template <typename T>
MessageEntry Notify(UINT code, UINT firstId, UINT lastId,
                    BOOL (T::*handler)(UINT id, NMHDR* header, LRESULT* result))
{
    return {MessageEntry::Notify, code, firstId, lastId,
            [handler](CWnd* wnd, WPARAM, LPARAM lParam, LRESULT* result) {
                NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
                return (static_cast<T*>(wnd)->*handler)(static_cast<UINT>(header->idFrom), header,
                                                        result) != FALSE;
            }};
}

template <typename T>
MessageEntry NotifyReflect(UINT code, void (T::*handler)(NMHDR* header, LRESULT* result))
{
    return {MessageEntry::NotifyReflect, code, 0, 0xFFFFFFFF,
            [handler](CWnd* wnd, WPARAM, LPARAM lParam, LRESULT* result) {
                (static_cast<T*>(wnd)->*handler)(reinterpret_cast<NMHDR*>(lParam), result);
                return true;
            }};
}

} // namespace msgmap
