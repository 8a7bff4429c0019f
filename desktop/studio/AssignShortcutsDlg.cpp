#include "AssignShortcutsDlg.h"

#include "StudioResources.h"

#include <classlib/Application.h>

CAssignShortcutsDlg::CAssignShortcutsDlg(CWnd* parent) : CDialog(IDD_ASSIGN_SHORTCUTS, parent) {}

const MessageMap* CAssignShortcutsDlg::GetMessageMap() const
{
    static const MessageMap map(CDialog::GetMessageMap(), {
        msgmap::Command(IDOK, &CAssignShortcutsDlg::OnBnClickedOk),
    });
    return &map;
}

void CAssignShortcutsDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_SHORTCUT_KEY_CODE, m_strKeyCode);
    DDX_Text(pDX, IDC_SHORTCUT_ACTION, m_strAction);
}

bool CAssignShortcutsDlg::Refuse(const CString& text, const char* message, int id)
{
    CString trimmed = text;
    if (!trimmed.Trim().IsEmpty())
        return false;
    AfxMessageBox(message, MB_OK);
    ::SetFocus(GetDlgItem(id));
    return true;
}

void CAssignShortcutsDlg::OnBnClickedOk()
{
    UpdateData(TRUE);
    if (Refuse(m_strKeyCode, "Please enter shortcut key code.", IDC_SHORTCUT_KEY_CODE)
        || Refuse(m_strAction, "Please enter action i.e. path of the application to execute.",
                  IDC_SHORTCUT_ACTION))
        return;
    CDialog::OnOK();
}
