// The Build commands of the main window: Build Project, View Output Folder
// and Install cab, and the build behind them.
#include "WendriftDlg.h"

#include "BuildSteps.h"
#include "BuildTexts.h"
#include "CABInstallMessage.h"
#include "ProjectFile.h"
#include "StudioGlobals.h"

#include <SameFile.h>
#include <shellapi.h>

namespace {

const char kBackgroundImageMissing[] =
    "Background image file path does not exist or is not valid.\n\nPlease enter the correct path "
    "and try again.";
const char kNoProject[] = "Create a New project or Open an existing project file.\r\n\r\n"
                          "Note: Marivant project files have .mpj extension.";
const char kIconFolder[] = "customicons";
const char kBuiltCab[] = "results\\install.arm.cab";

void ShowBuildFailure(const char* what)
{
    CString text;
    text.Format("%s\n\nThe build is stopped; nothing from an earlier build is used.", what);
    AfxMessageBox(text, MB_ICONERROR);
}

// What the build reads of the user's: the project, its background image and
// its custom icons.
std::vector<std::string> BuildInputs(const char* projectPath)
{
    std::vector<std::string> inputs = {projectPath};
    if (g_Project.Main.BackgroundImagePath[0])
        inputs.push_back(g_Project.Main.BackgroundImagePath);
    for (const CAppObject& app : g_Project.Main.Applications) {
        if (IsCustomIcon(app.IconPath))
            inputs.push_back(app.IconPath);
    }
    return inputs;
}

// What the build writes anew beside the studio (the icon folder aside).
std::vector<std::string> BuildOutputs(const std::string& projectName)
{
    const std::string folder = static_cast<const char*>(StudioFolder());
    std::vector<std::string> outputs;
    for (const char* name : {"install.inf", "wddevice.cfg", "kd_bkimagefile", kBuiltCab,
                             "appinstall.ini"})
        outputs.push_back(folder + "\\" + name);
    outputs.push_back(folder + "\\results\\" + projectName + ".cab");
    return outputs;
}

// The device settings file with the admin code hashed, written afresh.
bool WriteDeviceSettings()
{
    DeleteFileA("wddevice.cfg");
    return SaveDeviceSettingsFile(g_Project, "wddevice.cfg") == 0;
}

// The description of the project's CAB for the application manager.
bool WriteAppInstallIni(const std::string& projectName)
{
    std::string templateText;
    if (!ReadTemplate("appinstall_template.ini", &templateText))
        return false;
    if (WriteWholeFile("appinstall.ini", FillAppInstallIni(templateText, projectName)))
        return true;
    ShowBuildFailure("appinstall.ini cannot be written in the studio's folder.");
    return false;
}

// The CAB that the batch file made, under the project's name.
bool TakeBuiltCab(const std::string& projectName)
{
    const CString projectCab = CString("results\\") + projectName.c_str() + ".cab";
    OutputDebugStringA(StudioFolder() + "\\" + kBuiltCab);
    DeleteFileA(projectCab);
    if (!IsFile(kBuiltCab)) {
        ShowBuildFailure("buildcab.bat made no CAB file (results\\install.arm.cab).\n\nPlease "
                         "check that every file that install.inf lists is in place.");
        return false;
    }
    if (!MoveFileA(kBuiltCab, projectCab)) {
        CString text;
        text.Format("The CAB file cannot be named %s.", static_cast<const char*>(projectCab));
        ShowBuildFailure(text);
        return false;
    }
    return true;
}

} // namespace

bool CWendriftDlg::PrepareCustomIcons(std::string& infText)
{
    const CString folder = StudioFolder() + "\\" + kIconFolder;
    CreateDirectoryA(folder, nullptr);
    // Emptied first: a file left from an earlier build would stand in for
    // an icon of the same name.
    EmptyFolder(folder);
    std::vector<std::string> names, copied;
    for (const CAppObject& app : g_Project.Main.Applications) {
        if (!IsCustomIcon(app.IconPath))
            continue;
        names.push_back(FileNameOf(app.IconPath));
        copied.push_back(app.IconPath);
        const PathPair same = FirstSameFileName(copied);
        CString failure;
        if (same.first >= 0) {
            copied.pop_back();
            // One icon file may serve several applications, whatever path
            // names it.
            if (SameFile(copied[same.first].c_str(), app.IconPath))
                continue;
            failure.Format("The icons %s and %s have the same file name, by which the device "
                           "finds an application's icon: one would show for both.\n\nPlease "
                           "rename one of the two files, then build again.",
                           copied[same.first].c_str(), app.IconPath);
            ShowBuildFailure(failure);
            return false;
        }
        if (!CopyToFreshFile(app.IconPath, folder + "\\" + names.back().c_str(), &failure)) {
            ShowBuildFailure(failure);
            return false;
        }
    }
    FillIconPlaceholders(infText, names);
    return true;
}

int CWendriftDlg::BuildProject()
{
    if (SaveProject() != 0 || m_strProjectPath.IsEmpty())
        return -1;
    const std::string codeProblem = BuildAdminCodeProblem(g_Project.Admin.AdminCode);
    if (!codeProblem.empty()) {
        AfxMessageBox(codeProblem.c_str(), MB_ICONEXCLAMATION);
        return -1;
    }
    const char* backgroundImage = g_Project.Main.BackgroundImagePath;
    if (backgroundImage[0] && GetFileAttributesA(backgroundImage) == INVALID_FILE_ATTRIBUTES) {
        AfxMessageBox(kBackgroundImageMissing, MB_ICONERROR);
        return -1;
    }
    SetCurrentDirectoryA(StudioFolder());
    CWaitCursor wait;
    const std::string projectName = ProjectName(static_cast<const char*>(m_strProjectPath));
    const CString inputLost = InputThatWouldBeLost(
        BuildInputs(m_strProjectPath), BuildOutputs(projectName),
        StudioFolder() + "\\" + kIconFolder, "build");
    if (!inputLost.IsEmpty()) {
        ShowBuildFailure(inputLost + "\n\nPlease move it to another folder and choose it from "
                                     "there, then build again.");
        return -1;
    }

    std::string infText;
    if (!ReadTemplate("install_template.inf", &infText))
        return -1;
    infText = InstallInfText(infText, backgroundImage[0] != 0);
    if (!PrepareCustomIcons(infText))
        return -1;
    if (!WriteWholeFile("install.inf", TextModeBytes(infText))) {
        ShowBuildFailure("install.inf cannot be written in the studio's folder.");
        return -1;
    }
    if (!WriteDeviceSettings()) {
        ShowBuildFailure("The device settings file wddevice.cfg cannot be written in the studio's "
                         "folder.");
        return -1;
    }
    const CString imageCopy = StudioFolder() + "\\kd_bkimagefile";
    DeleteLeftover(imageCopy);
    CString failure;
    if (backgroundImage[0] && !CopyToFreshFile(backgroundImage, imageCopy, &failure)) {
        ShowBuildFailure(failure);
        return -1;
    }

    // The CAB is judged by what this run of the batch file makes.
    CreateDirectoryA("results", nullptr);
    DeleteFileA(kBuiltCab);
    if (!RunBatchAndWait("buildcab.bat", SW_HIDE))
        return -1;
    EmptyFolder(StudioFolder() + "\\" + kIconFolder);
    if (!TakeBuiltCab(projectName) || !WriteAppInstallIni(projectName))
        return -1;
    return 0;
}

void CWendriftDlg::OnBuildProject()
{
    if (BuildProject() == 0)
        OnViewOutputFolder();
}

void CWendriftDlg::OnViewOutputFolder()
{
    SetCurrentDirectoryA(StudioFolder());
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof current, current);
    const CString results = CString(current) + "\\results";
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_CLASSNAME;
    info.lpVerb = "open";
    info.lpFile = results;
    info.lpClass = "folder";
    info.nShow = SW_SHOWNORMAL;
    ShellExecuteExA(&info);
}

void CWendriftDlg::OnInstallCab()
{
    if (m_strProjectPath.IsEmpty()) {
        MessageBoxA(m_hWnd, kNoProject, "Marivant Studio", MB_ICONWARNING);
        return;
    }
    if (BuildProject() == -1)
        return;
    if (!g_GlobalSettings.m_bHideCabMessage) {
        CCABInstallMessage notice;
        if (notice.DoModal() == IDCANCEL)
            return;
    }
    CWaitCursor wait;
    SetCurrentDirectoryA(StudioFolder());
    RunBatchAndWait("installcab.bat", SW_SHOWNORMAL);
}
