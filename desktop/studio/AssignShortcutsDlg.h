// Asks for one keyboard shortcut: the key's code and the program it runs.
#pragma once

#include <classlib/Dialog.h>
#include <classlib/StringClass.h>

class CAssignShortcutsDlg : public CDialog {
public:
    explicit CAssignShortcutsDlg(CWnd* parent = nullptr);
    const MessageMap* GetMessageMap() const override;

    // After IDOK: both texts as typed, blanks included.
    CString m_strKeyCode;
    CString m_strAction;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // A blank key code or action keeps the dialog open, key code first.
    void OnBnClickedOk();
    bool Refuse(const CString& text, const char* message, int id);
};
