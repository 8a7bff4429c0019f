#include "RemoteWindowDataDlg.h"

#include "StudioResources.h"

CRemoteWindowDataDlg::CRemoteWindowDataDlg(CWnd* parent) : CDialog(IDD_REMOTE_WINDOW_DATA, parent)
{
}

void CRemoteWindowDataDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_OWNER_PROCESS, m_strOwnerProcess);
    DDX_Text(pDX, IDC_WINDOW_TITLE, m_strWindowTitle);
    DDX_Text(pDX, IDC_WINDOW_CLASS, m_strWindowClass);
}
