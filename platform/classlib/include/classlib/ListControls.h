// The list controls: the list view in report view, the list box, and the
// list box with a check box before each item.
#pragma once

#include <classlib/StringClass.h>
#include <classlib/Window.h>

#include <commctrl.h>

#include <vector>

// A place in an iteration over selected items; null after the last.
struct ListPositionTag;
using POSITION = ListPositionTag*;

class CListCtrl : public CWnd {
public:
    DWORD GetExtendedStyle() const
    {
        return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
    }
    // Replaces the extended styles (LVS_EX_FULLROWSELECT, ...).
    DWORD SetExtendedStyle(DWORD styles)
    {
        return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, styles));
    }
    // The index of the new column, -1 on failure.
    int InsertColumn(int column, const char* heading, int format = LVCFMT_LEFT, int width = -1);
    BOOL SetColumnWidth(int column, int width)
    {
        return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, column, MAKELPARAM(width, 0)));
    }
    int GetColumnWidth(int column) const
    {
        return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, column));
    }
    // The header of the report view's columns.
    HWND GetHeaderCtrl() const { return reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)); }

    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    // The index of the new item, -1 on failure.
    int InsertItem(int item, const char* text);
    BOOL SetItemText(int item, int subItem, const char* text);
    // The whole text of an item's column, however long.
    CString GetItemText(int item, int subItem) const;
    BOOL DeleteItem(int item) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, item)); }
    DWORD_PTR GetItemData(int item) const;
    BOOL SetItemData(int item, DWORD_PTR data);
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }

    // Selection and focus: LVIS_SELECTED, LVIS_FOCUSED.
    UINT GetItemState(int item, UINT mask) const
    {
        return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, item, mask));
    }
    BOOL SetItemState(int item, UINT state, UINT mask);
    // The next item after start (-1: from the first) in the given state
    // (LVNI_SELECTED, ...); -1 when there is none.
    int GetNextItem(int start, int flags) const
    {
        return static_cast<int>(SendMessage(LVM_GETNEXTITEM, start, MAKELPARAM(flags, 0)));
    }
    UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
    // The selected items from the top:
    //     for (POSITION p = list.GetFirstSelectedItemPosition(); p;)
    //         int item = list.GetNextSelectedItem(p);
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& position) const;
    // The item at which the user's last selection started; -1 for none.
    int GetSelectionMark() const { return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)); }
    int SetSelectionMark(int item)
    {
        return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, item));
    }
    // Scrolls the item into view, whole or (partialOK) in part.
    BOOL EnsureVisible(int item, BOOL partialOK)
    {
        return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, item, partialOK));
    }
};

class CListBox : public CWnd {
public:
    // The index of the new item; LB_ERR or LB_ERRSPACE on failure.
    int AddString(const char* text)
    {
        return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    int InsertString(int index, const char* text)
    {
        return static_cast<int>(
            SendMessage(LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text)));
    }
    // The number of items left.
    int DeleteString(int index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    CString GetText(int index) const;
    // The first item from after start (-1: from the top) whose whole text
    // equals text, without regard to case; LB_ERR for none.
    int FindStringExact(int start, const char* text) const
    {
        return static_cast<int>(
            SendMessage(LB_FINDSTRINGEXACT, start, reinterpret_cast<LPARAM>(text)));
    }
    // The selected item of a single-selection list; LB_ERR for none.
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, index)); }
    DWORD_PTR GetItemData(int index) const
    {
        return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, index));
    }
    int SetItemData(int index, DWORD_PTR data)
    {
        return static_cast<int>(SendMessage(LB_SETITEMDATA, index, static_cast<LPARAM>(data)));
    }
    // The width in pixels that the horizontal scroll bar scrolls over.
    int GetHorizontalExtent() const
    {
        return static_cast<int>(SendMessage(LB_GETHORIZONTALEXTENT));
    }
    void SetHorizontalExtent(int width) { SendMessage(LB_SETHORIZONTALEXTENT, width); }
    int GetItemHeight(int index) const
    {
        return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, index));
    }
    int SetItemHeight(int index, UINT height)
    {
        return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, index, MAKELPARAM(height, 0)));
    }

    // An owner-drawn list box draws and measures its items here.
    virtual void DrawItem(DRAWITEMSTRUCT* item);
    virtual void MeasureItem(MEASUREITEMSTRUCT* item);

protected:
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// Sent to the parent (WM_COMMAND) when the user changed an item's check.
const UINT CLBN_CHKCHANGE = 40;

// A list box (owner-drawn with strings) that draws a check box before each
// item. A click on the box or Space on the selected item changes the check
// (automatic styles) and tells the parent with CLBN_CHKCHANGE. The checks
// are kept apart from the item data, which stays the caller's.
class CCheckListBox : public CListBox {
public:
    // BS_CHECKBOX, BS_AUTOCHECKBOX, BS_3STATE or BS_AUTO3STATE.
    void SetCheckStyle(UINT style) { m_style = style; }
    UINT GetCheckStyle() const { return m_style; }
    // 0 unchecked, 1 checked, 2 indeterminate; -1 for no such item.
    int GetCheck(int index) const;
    void SetCheck(int index, int check);

    void DrawItem(DRAWITEMSTRUCT* item) override;
    const MessageMap* GetMessageMap() const override;

protected:
    // Items that the list box held before it was bound start unchecked.
    void PreSubclassWindow() override;

private:
    LRESULT OnAddString(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertString(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteString(WPARAM wParam, LPARAM lParam);
    LRESULT OnResetContent(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    // The item whose check box lies under the point, -1 for none.
    int CheckBoxAt(POINT point) const;
    // The user's change of an item's check, as the style has it.
    void Toggle(int index);

    UINT m_style = BS_CHECKBOX;
    std::vector<int> m_checks;
};
