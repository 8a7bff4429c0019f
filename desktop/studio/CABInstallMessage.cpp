#include "CABInstallMessage.h"

#include "RichTextFile.h"
#include "StudioGlobals.h"
#include "StudioResources.h"

CCABInstallMessage::CCABInstallMessage() : CDialog(IDD_CABINSTALL) {}

const MessageMap* CCABInstallMessage::GetMessageMap() const
{
    static const MessageMap map(CDialog::GetMessageMap(), {
        msgmap::Command(IDOK, &CCABInstallMessage::OnBnClickedContinue),
        msgmap::Command(IDCANCEL, &CCABInstallMessage::OnBnClickedCancel),
    });
    return &map;
}

void CCABInstallMessage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_CABNOTICE_TEXT, m_richText);
    DDX_Check(pDX, IDC_CABNOTICE_HIDE, m_bDoNotShowAgain);
}

BOOL CCABInstallMessage::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!ShowRichTextFile(m_richText, "cabinstall_message.rtf")) {
        EndDialog(0);
        return TRUE;
    }
    m_bDoNotShowAgain = g_GlobalSettings.m_bHideCabMessage;
    UpdateData(FALSE);
    return TRUE;
}

void CCABInstallMessage::EndWith(int result)
{
    UpdateData(TRUE);
    g_GlobalSettings.m_bHideCabMessage = m_bDoNotShowAgain;
    EndDialog(result);
}

void CCABInstallMessage::OnBnClickedContinue()
{
    EndWith(IDOK);
}

void CCABInstallMessage::OnBnClickedCancel()
{
    EndWith(IDCANCEL);
}
