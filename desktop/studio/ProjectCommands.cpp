// The File commands of the main window: New, Open, Save, Save As, the
// question about unsaved changes and the window title.
#include "WendriftDlg.h"

#include "ProjectPathText.h"
#include "StudioGlobals.h"

#include <text16.h>

#include <string.h>

#include <string>

namespace {

const char kProjectFilter[] = "Marivant Project (*.mpj)|*.mpj||";

// A file that exists with the read-only attribute; a missing file is not.
bool IsReadOnly(const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

bool Exists(const char* path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

void ShowReadOnly(const char* path, const char* consequence)
{
    CString text;
    text.Format("Warning: Project file \"%s\" is read-only. %s", path, consequence);
    AfxMessageBox(text, MB_ICONINFORMATION);
}
const char kSaveRefused[] = "Please ensure that the project file is writable before saving.";
const char kChangesNotSaved[] = "Any changes to the project will not be saved.";

void ShowWriteFailure(const char* path)
{
    CString text;
    text.Format("Project file \"%s\" could not be written. The changes are not saved.\n\n"
                "Please check that its folder exists and can be written to, then save again.",
                path);
    AfxMessageBox(text, MB_ICONERROR);
}

void ShowUnreadable(const char* path)
{
    CString text;
    text.Format("Project file \"%s\" cannot be read: it is empty, damaged or not a project file.\n\n"
                "The settings that could be read are shown. Saving asks for a file name, so "
                "that the file is not replaced unless you choose it.",
                path);
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

// A project file that is missing is a new project only in a folder that
// exists: a drive or share that is not connected must not get a blank
// project saved over the real one later.
void ShowFolderMissing(const char* path)
{
    CString text;
    text.Format("Project file \"%s\" cannot be read: its folder cannot be found. If it lies on a "
                "drive or network share that is not connected, connect it and open the project "
                "again.\n\nSaving asks for a file name, so that the file is not replaced unless "
                "you choose it.",
                path);
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

void ShowPathTooLong(const char* path)
{
    CString text;
    text.Format("The project file name \"%s\" is too long: a project path holds at most %u "
                "characters, so that the file written beside it while saving stays within the "
                "system's limit of 259.",
                path, static_cast<unsigned>(kMaxProjectPath));
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

// The path as the system resolves it from the current folder: a project
// named on the command line stays the same file when the folder changes.
std::string FullPath(const char* path)
{
    char full[MAX_PATH * 2] = {};
    const DWORD length = GetFullPathNameA(path, sizeof full, full, nullptr);
    return length > 0 && length < sizeof full ? std::string(full) : std::string(path);
}

// The file chosen in a project file dialog, with the project extension
// after a save dialog; empty when cancelled or too long to keep.
CString ChooseProjectFile(BOOL open, const char* title)
{
    CFileDialog dialog(open, nullptr, nullptr, 0, kProjectFilter);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return CString();
    std::string path(dialog.GetPathName());
    if (!open)
        path = WithProjectExtension(path);
    if (path.size() > kMaxProjectPath) {
        ShowPathTooLong(path.c_str());
        return CString();
    }
    return CString(path.c_str());
}

bool ConfirmReplace(const char* path)
{
    CString text;
    text.Format("Project file \"%s\" already exists.\n\nDo you want to replace it?", path);
    return AfxMessageBox(text, MB_YESNO | MB_ICONWARNING) == IDYES;
}

// The file to save into, chosen in a save dialog. The question comes after
// the extension is added, so that it names the file that would be replaced:
// an existing file other than the project's own is replaced only when the
// user says so, and No shows the dialog again. A read-only file is left to
// the save's refusal. Empty when cancelled.
CString ChooseFileToSave(const char* title, const char* current)
{
    for (;;) {
        const CString path = ChooseProjectFile(FALSE, title);
        if (path.IsEmpty() || !Exists(path) || _stricmp(path, current) == 0 || IsReadOnly(path)
            || ConfirmReplace(path))
            return path;
    }
}

void SetProjectPath(const char* path)
{
    CopyAnsi(g_Project.ProjectPath, sizeof g_Project.ProjectPath, path);
}

} // namespace

void CWendriftDlg::UpdateTitle(const char* path)
{
    SetWindowText(StudioWindowTitle(path).c_str());
}

bool CWendriftDlg::SaveStoredProject(CString path)
{
    if (IsReadOnly(path)) {
        ShowReadOnly(path, kSaveRefused);
        return false;
    }
    int32_t result;
    {
        CWaitCursor wait;
        result = g_Project.SaveToFile(path);
    }
    if (result != 0) {
        ShowWriteFailure(path);
        return false;
    }
    m_savedProject = g_Project;
    m_strProjectPath = path;
    SetProjectPath(path);
    UpdateTitle(path);
    return true;
}

void CWendriftDlg::RememberPagesAsSaved()
{
    // Stored first, so that what a store changes by itself (a trimmed code)
    // does not count as the user's change.
    m_tabCtrl.ExchangePageData(1);
    m_savedProject = g_Project;
}

int CWendriftDlg::SaveProject()
{
    // The pages first: a field that they refuse stops the save before any
    // question, with the user on that field.
    const int stored = m_tabCtrl.ExchangePageData(1);
    if (stored != 0)
        return stored;
    const CString path =
        m_strProjectPath.IsEmpty() ? ChooseFileToSave("Save Project", "") : m_strProjectPath;
    if (path.IsEmpty())
        return 0;
    return SaveStoredProject(path) ? 0 : -1;
}

int CWendriftDlg::PromptSaveChanges()
{
    if (m_tabCtrl.ExchangePageData(1) != 0)
        return 0;
    if (g_Project == m_savedProject)
        return 1;
    CString question;
    question.Format("Settings of %s project has changed.\n\nDo you want to save the changes?",
                    ProjectFileTitle(g_Project.ProjectPath).c_str());
    // Owned by the main window, which takes no input until it is answered:
    // an edit made meanwhile would not be in what Yes writes.
    if (MessageBoxA(m_hWnd, question, "Marivant Studio", MB_YESNO | MB_ICONWARNING) != IDYES)
        return 1;
    return SaveProject() == 0 && !m_strProjectPath.IsEmpty() ? 1 : 0;
}

void CWendriftDlg::OnNewProject()
{
    if (!PromptSaveChanges())
        return;
    g_Project.ResetToDefaults();
    CopyAnsi(g_Project.Main.TitleText, sizeof g_Project.Main.TitleText, "Marivant by Velmora");
    m_tabCtrl.ExchangePageData(0);
    RememberPagesAsSaved();
    m_strProjectPath.Empty();
    UpdateTitle("");
}

void CWendriftDlg::OnOpenProject()
{
    if (!PromptSaveChanges())
        return;
    const CString path = ChooseProjectFile(TRUE, "Load Project");
    if (!path.IsEmpty())
        OpenProjectPath(path);
}

void CWendriftDlg::OpenProjectPath(const char* given)
{
    const std::string full = FullPath(given);
    const char* path = full.c_str();
    if (full.size() > kMaxProjectPath) {
        ShowPathTooLong(path);
        m_strProjectPath.Empty();
        return;
    }
    m_strProjectPath = path;
    if (IsReadOnly(path))
        ShowReadOnly(path, kChangesNotSaved);
    int32_t read;
    {
        CWaitCursor wait;
        read = g_Project.LoadFromFile(path);
    }
    // An unreadable file is not the project's file: the project has none
    // until the user chooses one.
    if (read != 0) {
        m_strProjectPath.Empty();
        SetProjectPath("");
    }
    m_tabCtrl.ExchangePageData(0);
    RememberPagesAsSaved();
    UpdateTitle(m_strProjectPath);
    if (read != 0 && !Exists(path))
        ShowFolderMissing(path);
    else if (read != 0)
        ShowUnreadable(path);
}

void CWendriftDlg::OnSaveProject()
{
    SaveProject();
}

// The project as the pages show it goes to the new file only; the file it
// came from stays as it is.
void CWendriftDlg::OnSaveProjectAs()
{
    if (m_strProjectPath.IsEmpty() || m_tabCtrl.ExchangePageData(1) != 0)
        return;
    const CString path = ChooseFileToSave("Save As Project", m_strProjectPath);
    if (!path.IsEmpty())
        SaveStoredProject(path);
}
