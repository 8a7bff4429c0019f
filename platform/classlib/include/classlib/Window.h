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
        Message,        // a window message
        Command,        // WM_COMMAND of a menu item or control, by id and notification code
        Notify,         // WM_NOTIFY from a control, by code and sender id
        CommandReflect, // WM_COMMAND that a control handles itself, by notification code
        NotifyReflect,  // WM_NOTIFY that a control handles itself, by code
        MessageReflect, // WM_DRAWITEM or WM_MEASUREITEM that a control handles itself
    };
    Kind kind;
    UINT message; // Message, MessageReflect: the message; the others: the notification code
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

// Lifetime: an object stands for at most one window at a time, and the
// window finds its object through the handle map. A window that the library
// creates or binds (a dialog, a control bound by DDX_Control or
// SubclassWindow, a created control) runs through the object's window
// procedure; the object lets go of it at WM_NCDESTROY, and destroying the
// object first hands the window back its own procedure. An object attached
// with Attach alone sees no messages and is detached by whoever attached it
// or by its own destruction. Objects never delete themselves.
class CWnd {
public:
    HWND m_hWnd = nullptr;

    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd();

    // The object attached to a window, or null for a window that has none.
    static CWnd* FromHandle(HWND hwnd);
    // Attaching lets go of the window attached before.
    void Attach(HWND hwnd);
    HWND Detach();
    // Attaches and puts the object's window procedure in front of the
    // window's own, which still answers what the map leaves.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(int id, CWnd* parent);
    HWND UnsubclassWindow() { return Detach(); }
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
    // FALSE: changes are not drawn until it is TRUE again; then Invalidate.
    void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, redraw); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    BOOL DestroyWindow();

    // The window's message through its map: WM_COMMAND and WM_NOTIFY by way
    // of OnCommand and OnNotify, WM_DRAWITEM and WM_MEASUREITEM first to the
    // control they are about, other messages by their rows. False when
    // nothing handled it.
    bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

protected:
    // The window's own handling of the message being answered now, for a
    // handler that wants it to run as well.
    LRESULT Default();
    // Commands and notifications go first to the control that sent them (a
    // reflected notification), then to this window's map.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A control's own handling of a message that it sent its parent: by its
    // reflection rows; true when one took it.
    virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Before the window procedure is put in front of the window's own.
    virtual void PreSubclassWindow() {}

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // The control that a WM_DRAWITEM or WM_MEASUREITEM of this window is
    // about (none for menus).
    CWnd* OwnerDrawnControl(UINT message, LPARAM lParam) const;

    WNDPROC m_pfnSuper = nullptr;
};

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

// A notification code from the control with that id (LBN_SELCHANGE, EN_CHANGE, ...).
template <typename T>
MessageEntry Control(UINT code, UINT id, void (T::*handler)())
{
    return {MessageEntry::Command, code, id, id, [handler](CWnd* wnd, WPARAM, LPARAM, LRESULT*) {
                (static_cast<T*>(wnd)->*handler)();
                return true;
            }};
}

// A menu command or a button click (BN_CLICKED).
template <typename T>
MessageEntry Command(UINT id, void (T::*handler)())
{
    return Control(BN_CLICKED, id, handler);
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

// A control's own notification code, which then does not reach its parent's map.
template <typename T>
MessageEntry CommandReflect(UINT code, void (T::*handler)())
{
    return {MessageEntry::CommandReflect, code, 0, 0xFFFFFFFF,
            [handler](CWnd* wnd, WPARAM, LPARAM, LRESULT*) {
                (static_cast<T*>(wnd)->*handler)();
                return true;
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

// An owner-drawn control that draws and measures its own items.
template <typename T>
MessageEntry DrawItemReflect(void (T::*handler)(DRAWITEMSTRUCT* item))
{
    return {MessageEntry::MessageReflect, WM_DRAWITEM, 0, 0,
            [handler](CWnd* wnd, WPARAM, LPARAM lParam, LRESULT* result) {
                (static_cast<T*>(wnd)->*handler)(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
                *result = TRUE;
                return true;
            }};
}

template <typename T>
MessageEntry MeasureItemReflect(void (T::*handler)(MEASUREITEMSTRUCT* item))
{
    return {MessageEntry::MessageReflect, WM_MEASUREITEM, 0, 0,
            [handler](CWnd* wnd, WPARAM, LPARAM lParam, LRESULT* result) {
                (static_cast<T*>(wnd)->*handler)(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
                *result = TRUE;
                return true;
            }};
}

} // namespace msgmap
