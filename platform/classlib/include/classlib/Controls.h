// The controls that dialogs hold as members, attached to their windows by
// DDX_Control.
#pragma once

#include <classlib/Window.h>

#include <commctrl.h>

class CButton : public CWnd {
public:
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int state) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(state)); }
};

class CEdit : public CWnd {
public:
    // 0 shows the text as typed.
    void SetPasswordChar(char c) { SendMessage(EM_SETPASSWORDCHAR, static_cast<BYTE>(c)); }
    char GetPasswordChar() const { return static_cast<char>(SendMessage(EM_GETPASSWORDCHAR)); }
    void SetLimitText(UINT count) { SendMessage(EM_LIMITTEXT, count); }
};

// The rich edit 2.0 control (class "RichEdit20A"); text that begins with
// "{\rtf" is shown as rich text.
class CRichEditCtrl : public CWnd {};

class CTabCtrl : public CWnd {
public:
    int InsertItem(int index, const char* text);
    int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(TCM_SETCURSEL, index)); }
    // larger: from a display area to the window's rectangle; else the reverse.
    void AdjustRect(BOOL larger, RECT* rect) const
    {
        SendMessage(TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(rect));
    }
};

// A toolbar whose buttons come from a toolbar resource: the resource type
// 241 holding the version (1), the image width and height and the number of
// items, then one command id per item, 0 for a separator (16-bit values).
class CToolBar : public CWnd {
public:
    BOOL Create(CWnd* parent, DWORD style, UINT id);
    BOOL LoadToolBar(UINT resourceId);
    BOOL SetButtonText(int index, const char* text);
    // Button and image sizes in pixels.
    void SetSizes(SIZE button, SIZE image);
    // Laid along the top of its parent's client area at its own height.
    void Reposition() { SendMessage(TB_AUTOSIZE); }
};
