#include "ExtraApplications.h"

#include "ApplicationEntry.h"
#include "FlagExchange.h"
#include "ImageFileDialog.h"
#include "InputBox.h"
#include "StandardAppsDlg.h"
#include "StudioResources.h"

#include <text16.h>

namespace {

// What the user may type: the name fills its 64-byte field, the other
// texts leave room in theirs.
const struct {
    int id;
    UINT limit;
} kTextLimits[] = {
    {IDC_APP_NAME, sizeof CAppObject().Name - 1},
    {IDC_APP_PATH, 256},
    {IDC_APP_PARAMETERS, 256},
    {IDC_CUSTOM_ICON, 256},
};

} // namespace

CExtraApplications::CExtraApplications(CWnd* parent) : CDialog(IDD_APPLICATION, parent) {}

const MessageMap* CExtraApplications::GetMessageMap() const
{
    static const MessageMap map(CDialog::GetMessageMap(), {
        msgmap::Command(IDC_BROWSE_ICON, &CExtraApplications::OnBrowseIcon),
        msgmap::Command(IDC_CHOOSE_PROGRAM, &CExtraApplications::OnChooseProgram),
        msgmap::Command(IDC_ALLOW_ALL_WINDOWS, &CExtraApplications::OnTitlesModeChanged),
        msgmap::Command(IDC_BLOCK_WINDOWS, &CExtraApplications::OnTitlesModeChanged),
        msgmap::Command(IDC_ALLOW_WINDOWS, &CExtraApplications::OnTitlesModeChanged),
        msgmap::Command(IDC_ADD_TITLE, &CExtraApplications::OnAddTitle),
        msgmap::Command(IDC_REMOVE_TITLE, &CExtraApplications::OnRemoveTitle),
    });
    return &map;
}

void CExtraApplications::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_TITLE_LIST, m_listTitles);
    DDX_Control(pDX, IDC_ALLOW_ALL_WINDOWS, m_btnAllowAll);
    DDX_Text(pDX, IDC_APP_NAME, m_strName);
    DDX_Text(pDX, IDC_APP_PATH, m_strPath);
    DDX_Text(pDX, IDC_APP_PARAMETERS, m_strParameters);
    DDX_Text(pDX, IDC_CUSTOM_ICON, m_strIconPath);
    DDX_Flag(pDX, IDC_AUTO_START, m_app.AutoStart);
    DDX_Flag(pDX, IDC_HIDE_ICON, m_app.HideIcon);
    DDX_Flag(pDX, IDC_BRING_TO_FRONT, m_app.BringToFrontOnTap);
    DDX_Flag(pDX, IDC_LAUNCH_AT_RESUME, m_app.LaunchAtResume);
    DDX_Flag(pDX, IDC_FULLSCREEN, m_app.Fullscreen);
    DDX_Radio(pDX, IDC_ALLOW_ALL_WINDOWS, m_app.TitlesAction);
}

BOOL CExtraApplications::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_nEditIndex != -1) {
        m_strName = m_app.Name;
        m_strPath = m_app.Path;
        m_strParameters = m_app.Parameters;
        m_strIconPath = m_app.IconPath;
        // Each row knows its title, so that what the title kept from a UTF-8
        // file stays with it whatever is added or removed (0: a new title).
        for (size_t i = 0; i < m_app.Titles.size(); ++i)
            m_listTitles.SetItemData(m_listTitles.AddString(m_app.Titles[i].c_str()), i + 1);
    }
    for (const auto& text : kTextLimits)
        SendDlgItemMessageA(m_hWnd, text.id, EM_LIMITTEXT, text.limit, 0);
    UpdateData(FALSE);
    OnTitlesModeChanged();
    return TRUE;
}

void CExtraApplications::OnTitlesModeChanged()
{
    const BOOL naming = m_btnAllowAll.GetCheck() != BST_CHECKED;
    m_listTitles.EnableWindow(naming);
    ::EnableWindow(GetDlgItem(IDC_ADD_TITLE), naming);
    ::EnableWindow(GetDlgItem(IDC_REMOVE_TITLE), naming);
}

void CExtraApplications::OnAddTitle()
{
    CInputBox box(m_hWnd, 0);
    if (box.Show("Marivant Studio", "Please input title text of the child window"))
        m_listTitles.AddString(box.m_pszText);
}

void CExtraApplications::OnRemoveTitle()
{
    const int selected = m_listTitles.GetCurSel();
    if (selected != LB_ERR)
        m_listTitles.DeleteString(selected);
}

void CExtraApplications::OnBrowseIcon()
{
    const CString chosen = ChooseImageFile(this, "Select Custom Icon File");
    if (chosen.IsEmpty())
        return;
    m_strIconPath = chosen;
    SetDlgItemTextA(m_hWnd, IDC_CUSTOM_ICON, m_strIconPath);
}

void CExtraApplications::OnChooseProgram()
{
    CStandardAppsDlg programs;
    if (programs.DoModal() != IDOK)
        return;
    m_strName = programs.m_app.Name;
    m_strPath = programs.m_app.Path;
    m_strParameters = programs.m_app.Parameters;
    m_strIconPath = programs.m_app.IconPath;
    // The switches and the rule go back to the entry's own.
    UpdateData(FALSE);
    OnTitlesModeChanged();
}

void CExtraApplications::OnOK()
{
    UpdateData(TRUE);
    const EntryRefusal refusal = CheckApplicationEntry(m_strName, m_strPath, m_strParameters,
                                                       m_app.TitlesAction, m_listTitles.GetCount());
    if (refusal.message) {
        AfxMessageBox(refusal.message, MB_OK);
        if (refusal.field != EntryField::None)
            ::SetFocus(GetDlgItem(refusal.field == EntryField::Name ? IDC_APP_NAME : IDC_APP_PATH));
        return;
    }
    CopyAnsi(m_app.Name, sizeof m_app.Name, m_strName);
    CopyAnsi(m_app.Path, sizeof m_app.Path, m_strPath);
    CopyAnsi(m_app.Parameters, sizeof m_app.Parameters, m_strParameters);
    CopyAnsi(m_app.IconPath, sizeof m_app.IconPath, m_strIconPath);
    NarrowTextList titles;
    for (int i = 0; i < m_listTitles.GetCount(); ++i) {
        const DWORD_PTR title = m_listTitles.GetItemData(i);
        titles.push_back(title ? m_app.Titles[title - 1]
                               : NarrowText(std::string(m_listTitles.GetText(i))));
    }
    m_app.Titles = titles;
    EndDialog(IDOK);
}
