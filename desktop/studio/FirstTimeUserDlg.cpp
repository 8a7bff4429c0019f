#include "FirstTimeUserDlg.h"

#include "RichTextFile.h"
#include "StudioGlobals.h"
#include "StudioResources.h"

CFirstTimeUserDlg::CFirstTimeUserDlg(CWnd* parent) : CDialog(IDD_QUICKHELP, parent) {}

const MessageMap* CFirstTimeUserDlg::GetMessageMap() const
{
    static const MessageMap map(CDialog::GetMessageMap(), {
        msgmap::Command(IDOK, &CFirstTimeUserDlg::OnBnClickedClose),
    });
    return &map;
}

void CFirstTimeUserDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_QUICKHELP_TEXT, m_richText);
    DDX_Check(pDX, IDC_QUICKHELP_HIDE, m_bDoNotShowAgain);
}

BOOL CFirstTimeUserDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!ShowRichTextFile(m_richText, "quickhelp_p1.rtf"))
        m_richText.SetWindowText("No help found.");
    m_bDoNotShowAgain = g_GlobalSettings.m_bHideQuickHelp;
    UpdateData(FALSE);
    return TRUE;
}

void CFirstTimeUserDlg::OnBnClickedClose()
{
    UpdateData(TRUE);
    g_GlobalSettings.m_bHideQuickHelp = m_bDoNotShowAgain;
    EndDialog(IDOK);
}
