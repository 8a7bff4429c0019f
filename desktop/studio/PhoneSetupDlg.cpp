#include "SettingsPages.h"

#include "StudioGlobals.h"
#include "StudioResources.h"

CPhoneSetupDlg::CPhoneSetupDlg() : CSettingsPage(IDD_PHONE) {}

const MessageMap* CPhoneSetupDlg::GetMessageMap() const
{
    static const MessageMap map(CSettingsPage::GetMessageMap(), {
        msgmap::Command(IDC_PHONE_SUPPORT, &CPhoneSetupDlg::OnPhoneSupport),
    });
    return &map;
}

void CPhoneSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_PHONE_SUPPORT, m_btnPhoneSupport);
    DDX_Flag(pDX, IDC_PHONE_SUPPORT, g_Project.Phone.Enable);
    DDX_Flag(pDX, IDC_CALL_BUTTON, g_Project.Phone.EnableCallButton);
    DDX_Flag(pDX, IDC_HANGUP_BUTTON, g_Project.Phone.EnableHangupButton);
    DDX_Flag(pDX, IDC_SIGNAL_STRENGTH, g_Project.Phone.ShowSignalStrengthIndicator);
}

BOOL CPhoneSetupDlg::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    OnPhoneSupport();
    return TRUE;
}

void CPhoneSetupDlg::OnPhoneSupport()
{
    const BOOL enable = m_btnPhoneSupport.GetCheck() == BST_CHECKED;
    for (int id : {IDC_CALL_BUTTON, IDC_HANGUP_BUTTON, IDC_SIGNAL_STRENGTH})
        ::EnableWindow(GetDlgItem(id), enable);
}
