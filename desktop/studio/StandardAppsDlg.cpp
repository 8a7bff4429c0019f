#include "StandardAppsDlg.h"

#include "ApplicationListView.h"
#include "StandardApps.h"
#include "StudioGlobals.h"
#include "StudioResources.h"

CStandardAppsDlg::CStandardAppsDlg(CWnd* parent) : CDialog(IDD_STANDARD_APPS, parent) {}

const MessageMap* CStandardAppsDlg::GetMessageMap() const
{
    static const MessageMap map(CDialog::GetMessageMap(), {
        msgmap::Command(IDOK, &CStandardAppsDlg::OnAdd),
    });
    return &map;
}

void CStandardAppsDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_PROGRAM_LIST, m_listPrograms);
}

BOOL CStandardAppsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    InsertApplicationColumns(m_listPrograms, 5);
    BuildStandardAppTable(g_StandardApps);
    FillProgramList();
    return TRUE;
}

void CStandardAppsDlg::FillProgramList()
{
    FillApplicationRows(m_listPrograms, g_StandardApps);
}

void CStandardAppsDlg::OnAdd()
{
    const int mark = m_listPrograms.GetSelectionMark();
    if (mark < 0 || mark >= static_cast<int>(g_StandardApps.size())) {
        AfxMessageBox("Please select a program from the above list.", MB_OK);
        return;
    }
    m_app = g_StandardApps[static_cast<size_t>(mark)];
    EndDialog(IDOK);
}
