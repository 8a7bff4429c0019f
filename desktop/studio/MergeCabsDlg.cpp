#include "MergeCabsDlg.h"

#include "BuildSteps.h"
#include "BuildTexts.h"
#include "MultiCabConfig.h"
#include "StudioGlobals.h"
#include "StudioResources.h"

#include <SameFile.h>

#include <string.h>

#include <string>
#include <vector>

namespace {

const char kCabFilter[] = "Cabinet files (*.cab)|*.cab||";
const char kMergedCab[] = "multicab.arm.cab";
// The folder beside the studio into which the CABs are copied.
const char kCopyFolder[] = "multicab";

CString ConfigPath()
{
    return StudioFolder() + "\\multicab.cfg";
}

void ShowPathMessage(const char* format, const char* path)
{
    CString text;
    text.Format(format, path);
    AfxMessageBox(text);
}

bool EndsWithCab(const char* path)
{
    const size_t length = strlen(path);
    return length >= 3 && _stricmp(path + length - 3, "cab") == 0;
}

// The current folder, made current again when the merge ends.
class CurrentFolderKept {
public:
    CurrentFolderKept() { GetCurrentDirectoryA(sizeof m_folder, m_folder); }
    ~CurrentFolderKept() { SetCurrentDirectoryA(m_folder); }

private:
    char m_folder[MAX_PATH] = {};
};

// Why the list cannot be merged as it stands: a CAB listed twice, two CABs
// of one file name (the merged CAB holds them by name), or a CAB that the
// merge would delete or replace. Empty when it can.
CString ListRefusal(const std::vector<std::string>& paths, const CString& folder,
                    const CString& output)
{
    CString text;
    const PathPair twice = FirstSameFile(paths);
    const PathPair same = FirstSameFileName(paths);
    if (twice.first >= 0) {
        text.Format("%s is listed twice (the second time as %s).\n\nPlease remove it once from "
                    "the list, then merge again.",
                    paths[twice.first].c_str(), paths[twice.second].c_str());
    } else if (same.first >= 0) {
        text.Format("%s and %s have the same file name, by which the merged CAB holds its CABs: "
                    "one would replace the other.\n\nPlease rename one of the two files, then "
                    "merge again.",
                    paths[same.first].c_str(), paths[same.second].c_str());
    } else {
        const std::string beside = std::string(folder) + "\\";
        const std::vector<std::string> written = {beside + "multicab.inf", beside + kMergedCab,
                                                  static_cast<const char*>(output)};
        text = InputThatWouldBeLost(paths, written, (beside + kCopyFolder).c_str(), "merge");
        if (!text.IsEmpty())
            text += "\n\nPlease move it to another folder and list it from there, then merge "
                    "again.";
    }
    return text;
}

} // namespace

CMergeCabsDlg::CMergeCabsDlg(CWnd* parent) : CDialog(IDD_MERGECABS, parent) {}

CMergeCabsDlg::~CMergeCabsDlg() = default;

const MessageMap* CMergeCabsDlg::GetMessageMap() const
{
    static const MessageMap map(CDialog::GetMessageMap(), {
        msgmap::Command(IDC_MERGE_REMOVE, &CMergeCabsDlg::OnRemoveCab),
        msgmap::Command(IDC_MERGE_ADD, &CMergeCabsDlg::OnAddCab),
        msgmap::Command(IDOK, &CMergeCabsDlg::OnMerge),
        msgmap::Command(IDCANCEL, &CMergeCabsDlg::OnBnClickedClose),
        msgmap::Command(IDC_MERGE_BROWSE, &CMergeCabsDlg::OnBrowseOutput),
        msgmap::Command(IDC_MERGE_UP, &CMergeCabsDlg::OnMoveUp),
        msgmap::Command(IDC_MERGE_DOWN, &CMergeCabsDlg::OnMoveDown),
    });
    return &map;
}

void CMergeCabsDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_MERGE_LIST, m_CabList);
    DDX_Text(pDX, IDC_MERGE_OUTPUT, m_strOutputPath);
}

BOOL CMergeCabsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    LoadMultiCabConfig();
    SetDlgItemTextA(m_hWnd, IDC_MERGE_OUTPUT, m_strOutputPath);
    return TRUE;
}

void CMergeCabsDlg::LoadMultiCabConfig()
{
    const MultiCabConfig config = ::LoadMultiCabConfig(ConfigPath());
    m_strOutputPath = config.outputPath.c_str();
    for (const std::string& path : config.cabPaths)
        m_CabList.AddString(path.c_str());
}

void CMergeCabsDlg::SaveMultiCabConfig()
{
    MultiCabConfig config;
    for (int i = 0; i < m_CabList.GetCount(); ++i)
        config.cabPaths.push_back(static_cast<const char*>(m_CabList.GetText(i)));
    config.outputPath = static_cast<const char*>(m_strOutputPath);
    ::SaveMultiCabConfig(ConfigPath(), config);
}

void CMergeCabsDlg::UpdateHorizontalExtent(const char* path)
{
    m_CabList.AddString(path);
    HDC dc = ::GetDC(m_CabList.m_hWnd);
    HGDIOBJ font = SelectObject(dc, reinterpret_cast<HGDIOBJ>(m_CabList.SendMessage(WM_GETFONT)));
    SIZE size = {};
    GetTextExtentPoint32A(dc, path, static_cast<int>(strlen(path)), &size);
    SelectObject(dc, font);
    ::ReleaseDC(m_CabList.m_hWnd, dc);
    if (size.cx > m_CabList.GetHorizontalExtent())
        m_CabList.SetHorizontalExtent(size.cx);
}

void CMergeCabsDlg::OnAddCab()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, 0, kCabFilter);
    dialog.m_ofn.lpstrTitle = "Select cab file to merge";
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
        ShowPathMessage("Path %s does not exist.", path);
    else if (IsListed(path))
        ShowPathMessage("%s already added.", path);
    else
        UpdateHorizontalExtent(path);
}

bool CMergeCabsDlg::IsListed(const char* path)
{
    for (int i = 0; i < m_CabList.GetCount(); ++i) {
        if (SameFile(m_CabList.GetText(i), path))
            return true;
    }
    return false;
}

void CMergeCabsDlg::OnRemoveCab()
{
    const int selected = m_CabList.GetCurSel();
    if (selected != LB_ERR)
        m_CabList.DeleteString(selected);
}

void CMergeCabsDlg::MoveSelection(int step)
{
    const int selected = m_CabList.GetCurSel();
    const int target = selected + step;
    if (selected == LB_ERR || target < 0 || target >= m_CabList.GetCount())
        return;
    const CString text = m_CabList.GetText(selected);
    m_CabList.DeleteString(selected);
    m_CabList.InsertString(target, text);
    m_CabList.SetCurSel(target);
}

void CMergeCabsDlg::OnMoveUp()
{
    MoveSelection(-1);
}

void CMergeCabsDlg::OnMoveDown()
{
    MoveSelection(1);
}

void CMergeCabsDlg::OnBrowseOutput()
{
    CFileDialog dialog(FALSE, nullptr, nullptr, 0, kCabFilter);
    dialog.m_ofn.lpstrTitle = "Enter Merged Output File Name";
    if (dialog.DoModal() != IDOK)
        return;
    m_strOutputPath = dialog.GetPathName();
    if (!EndsWithCab(m_strOutputPath))
        m_strOutputPath += ".cab";
    SetDlgItemTextA(m_hWnd, IDC_MERGE_OUTPUT, m_strOutputPath);
}

void CMergeCabsDlg::OnMerge()
{
    UpdateData(TRUE);
    if (m_CabList.GetCount() == 0) {
        AfxMessageBox("Please input the cab files to merge.");
        return;
    }
    if (m_strOutputPath.IsEmpty()) {
        AfxMessageBox("Please enter path of the merged output file.");
        ::SetFocus(GetDlgItem(IDC_MERGE_OUTPUT));
        return;
    }
    if (GetFileAttributesA(m_strOutputPath) != INVALID_FILE_ATTRIBUTES) {
        CString question;
        question.Format("%s already exists. Would you like to overwrite this file?",
                        static_cast<const char*>(m_strOutputPath));
        if (AfxMessageBox(question, MB_YESNO) == IDNO) {
            ::SetFocus(GetDlgItem(IDC_MERGE_OUTPUT));
            return;
        }
    }
    MergeCabs();
    SaveMultiCabConfig();
}

void CMergeCabsDlg::OnBnClickedClose()
{
    SaveMultiCabConfig();
    CDialog::OnCancel();
}

// Each merge starts from an empty "multicab": the CABs are packed by their
// file names, and a copy left from an earlier merge must not stand in for
// one that cannot be copied now.
bool CMergeCabsDlg::CopyCabsToMerge(const CString& folder, std::vector<std::string>* names)
{
    std::vector<std::string> paths;
    for (int i = 0; i < m_CabList.GetCount(); ++i)
        paths.push_back(static_cast<const char*>(m_CabList.GetText(i)));
    const CString refusal = ListRefusal(paths, folder, m_strOutputPath);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal, MB_ICONERROR);
        return false;
    }
    const CString copies = folder + "\\" + kCopyFolder;
    CreateDirectoryA(copies, nullptr);
    EmptyFolder(copies);
    for (const std::string& path : paths) {
        names->push_back(FileNameOf(path));
        CString copy, failure;
        copy.Format("%s\\%s", static_cast<const char*>(copies), names->back().c_str());
        if (!CopyToFreshFile(path.c_str(), copy, &failure)) {
            AfxMessageBox(failure + "\n\nThe merge is stopped.", MB_ICONERROR);
            return false;
        }
    }
    return true;
}

int CMergeCabsDlg::MergeCabs()
{
    CurrentFolderKept kept;
    const CString folder = StudioFolder();
    SetCurrentDirectoryA(folder);
    std::vector<std::string> names;
    if (!CopyCabsToMerge(folder, &names))
        return -1;
    CWaitCursor wait;
    std::string infText;
    if (!ReadTemplate("multicab_template.inf", &infText))
        return -1;
    if (!WriteWholeFile("multicab.inf", TextModeBytes(FillMultiCabInf(infText, names)))) {
        AfxMessageBox("multicab.inf cannot be written in the studio's folder. The merge is "
                      "stopped.",
                      MB_ICONERROR);
        return -1;
    }
    // The merged CAB is judged by what this run of the batch file makes.
    DeleteFileA(kMergedCab);
    if (!RunBatchAndWait("BuildMultiCab.bat", SW_HIDE))
        return -1;
    if (!IsFile(kMergedCab)) {
        AfxMessageBox("BuildMultiCab.bat made no merged CAB file (multicab.arm.cab).\n\nPlease "
                      "check that every CAB in the list exists, then merge again.",
                      MB_ICONERROR);
        return -1;
    }
    DeleteFileA(m_strOutputPath);
    if (!MoveFileA(kMergedCab, m_strOutputPath)) {
        ShowPathMessage("The merged CAB file cannot be written to %s.", m_strOutputPath);
        return -1;
    }
    AfxMessageBox("Merge completed. Please check the output folder.");
    return 0;
}
