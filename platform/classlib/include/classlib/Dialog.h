// Dialogs from templates, modal or modeless, and the exchange of their
// controls' values with data members (dialog data exchange).
#pragma once

#include <classlib/Window.h>

#include <stdint.h>

class CDataExchange;

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Creates the dialog, disables its owner (the top-level window that
    // holds the parent; without a parent the main window's last active
    // popup, such as a dialog open over it) and runs its own message loop
    // until EndDialog; returns EndDialog's result, -1 when the dialog could
    // not be created.
    virtual INT_PTR DoModal();
    // A modeless dialog; EndDialog hides it.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(int result);

    // Exchanges every control with its member: into the members when
    // saving, onto the controls otherwise. False when a control's text was
    // refused (its message was shown); the controls after it are not
    // exchanged.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    virtual BOOL OnInitDialog();
    // A top-level dialog takes its own keyboard navigation (Tab, Enter,
    // Escape, mnemonics); child dialogs leave it to the dialog that holds them.
    BOOL PreTranslateMessage(MSG* msg) override;
    const MessageMap* GetMessageMap() const override;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // Enter and the OK button: the members from the controls, then IDOK.
    virtual void OnOK();
    // Escape, the Cancel button and closing: IDCANCEL.
    virtual void OnCancel();

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL CreateOwned(HWND owner);
    HWND ModalOwner() const;
    void RunModalLoop();

    bool m_ended = false;
    INT_PTR m_nModalResult = -1;
};

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
    {
    }
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    // A control's text was refused: its message is shown and the focus goes
    // to the control; the member keeps its value, and the exchange stops
    // there (every DDX_ call after it does nothing).
    void Fail(int controlId, const char* message);
    bool Failed() const { return m_failed; }

private:
    bool m_failed = false;
};

// A check box and an int holding 0, 1 or 2; another stored value shows
// unchecked and becomes 0.
void DDX_Check(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, CString& value);
// A group of radio buttons, from the first (id) to the next control that
// starts a group: the index of the checked one, -1 for none (loading -1
// or an index outside the group checks none).
void DDX_Radio(CDataExchange* pDX, int firstId, int& value);
// Unsigned decimal text; other text is refused with "Enter a positive integer.".
void DDX_Text(CDataExchange* pDX, int id, UINT& value);
// Binds a control object to the dialog's control: the object's map answers
// the control's messages first (SubclassWindow).
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
