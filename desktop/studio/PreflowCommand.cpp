// Create Preflow module: a copy of the pre-update helper, named after the
// project, that carries the device's old admin code in its "CODE" resource.
#include "WendriftDlg.h"

#include "BuildTexts.h"
#include "InputBox.h"
#include "StudioGlobals.h"

namespace {

const WORD kCodeResourceId = 131;
const WORD kCodeLanguage = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

void ShowUpdateFailure(DWORD error)
{
    CString text;
    text.Format("Preflow.exe cannot be created, GetLastError returned %d.",
                static_cast<int>(error));
    AfxMessageBox(text, MB_ICONERROR);
}

// Replaces the module's code resource (the helper's placeholder has the same
// type, id and language, so it is replaced, not joined).
bool WriteCodeResource(const char* module, const std::string& resource)
{
    HANDLE update = BeginUpdateResourceA(module, FALSE);
    if (!update) {
        ShowUpdateFailure(GetLastError());
        return false;
    }
    if (!UpdateResourceA(update, "CODE", MAKEINTRESOURCEA(kCodeResourceId), kCodeLanguage,
                         const_cast<char*>(resource.data()), static_cast<DWORD>(resource.size()))) {
        const DWORD error = GetLastError();
        EndUpdateResourceA(update, TRUE);
        ShowUpdateFailure(error);
        return false;
    }
    if (!EndUpdateResourceA(update, FALSE)) {
        ShowUpdateFailure(GetLastError());
        return false;
    }
    return true;
}

} // namespace

void CWendriftDlg::OnCreatePreflowModule()
{
    if (g_Project.ProjectOpen == 0) {
        AfxMessageBox("Please first open a project.", MB_ICONINFORMATION);
        return;
    }
    CInputBox box(m_hWnd, ES_NUMBER);
    if (!box.Show("Marivant Studio", "Please enter old security code"))
        return;
    const std::string code = box.m_pszText;
    if (code.size() > kMaxPreflowAdminCode) {
        AfxMessageBox("The security code has more than 63 digits: no admin code is that long.\n\n"
                      "Please enter the code that the device has now.",
                      MB_ICONEXCLAMATION);
        return;
    }
    const std::string fileName = FileNameOf(g_Project.ProjectPath);
    if (fileName.find('.') == std::string::npos) {
        AfxMessageBox("The module is named after the project file, and this project has none "
                      "yet.\n\nPlease save the project first, then create the module.",
                      MB_ICONEXCLAMATION);
        return;
    }
    const CString folder = StudioFolder();
    CString module;
    module.Format("%s%s\\%s_%s", static_cast<const char*>(folder), "\\results",
                  ProjectName(fileName).c_str(), "Preflow.exe");
    DeleteFileA(module);
    // A helper missing beside the studio, or no output folder: the code of
    // the copy says which.
    if (!CopyFileA(folder + "\\Preflow.exe", module, FALSE)) {
        ShowUpdateFailure(GetLastError());
        return;
    }
    if (!WriteCodeResource(module, PreflowCodeResource(code)))
        return;
    AfxMessageBox(CString("Created ") + module, MB_ICONINFORMATION);
}
