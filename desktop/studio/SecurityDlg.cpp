#include "SettingsPages.h"

#include "BuildTexts.h"
#include "StudioGlobals.h"
#include "StudioMessages.h"
#include "StudioResources.h"

#include <text16.h>

CSecurityDlg::CSecurityDlg() : CSettingsPage(IDD_ADMINISTRATOR) {}

const MessageMap* CSecurityDlg::GetMessageMap() const
{
    static const MessageMap map(CSettingsPage::GetMessageMap(), {
        msgmap::Command(IDC_PRIVACY, &CSecurityDlg::OnPrivacy),
        msgmap::Command(IDC_CLEAR_CODE, &CSecurityDlg::OnClear),
    });
    return &map;
}

void CSecurityDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_ADMIN_CODE, m_editAdminCode);
    DDX_Control(pDX, IDC_PRIVACY, m_btnPrivacy);
    DDX_Text(pDX, IDC_ADMIN_CODE, m_strAdminCode);
    if (pDX->m_bSaveAndValidate)
        ValidateAdminCode(pDX);
    DDX_Flag(pDX, IDC_BEEP_ON_TAP, g_Project.Admin.BeepOnTap);
    DDX_Flag(pDX, IDC_SHOW_PRESSED_STATE, g_Project.Admin.ShowButtonPressedStateOnTap);
    DDX_Flag(pDX, IDC_SHOW_UNLOCK_ICON, g_Project.Admin.ShowUnlockIconOnMainScreen);
}

BOOL CSecurityDlg::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    // The code fits the project's field with its terminator.
    m_editAdminCode.SetLimitText(sizeof g_Project.Admin.AdminCode - 1);
    m_btnPrivacy.SetCheck(BST_CHECKED);
    return TRUE;
}

void CSecurityDlg::ValidateAdminCode(CDataExchange* pDX)
{
    // A pasted code may bring blanks along.
    m_strAdminCode.Trim();
    // The digits-only edit takes any pasted text. A code that the project
    // already held passes, so that opening and saving a project never stops
    // at it; the build refuses it, naming this page.
    CString held = g_Project.Admin.AdminCode;
    if (m_strAdminCode == held.Trim())
        return;
    const std::string problem = AdminCodeKeypadProblem(static_cast<const char*>(m_strAdminCode));
    if (!problem.empty())
        pDX->Fail(IDC_ADMIN_CODE, (problem + "\n\nPlease correct the admin code.").c_str());
}

LRESULT CSecurityDlg::OnPageData(WPARAM wParam, LPARAM)
{
    if (wParam) {
        if (!UpdateData(TRUE))
            return kPageRefuses;
        CopyAnsi(g_Project.Admin.AdminCode, sizeof g_Project.Admin.AdminCode, m_strAdminCode);
    } else {
        m_strAdminCode = g_Project.Admin.AdminCode;
        UpdateData(FALSE);
    }
    return 0;
}

void CSecurityDlg::OnPrivacy()
{
    m_editAdminCode.SetPasswordChar(m_btnPrivacy.GetCheck() == BST_CHECKED ? '*' : 0);
    m_editAdminCode.Invalidate();
    m_editAdminCode.SetFocus();
}

void CSecurityDlg::OnClear()
{
    m_strAdminCode.Empty();
    UpdateData(FALSE);
}
