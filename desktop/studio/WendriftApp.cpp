#include "StudioGlobals.h"
#include "WendriftDlg.h"

#include <commctrl.h>
#include <string.h>

void LoadStudioControlClasses()
{
    LoadLibraryA("riched20.dll");
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
}

CString StudioFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    char* name = strrchr(path, '\\');
    return std::string(path, name ? static_cast<size_t>(name - path) : 0).c_str();
}

CString PreferencesPath()
{
    return StudioFolder() + "\\mvdesktop.set";
}

BOOL CWendriftApp::InitInstance()
{
    LoadStudioControlClasses();
    ParseCommandLine(m_cmdInfo);

    // Held until the process ends: a second start finds it.
    CreateMutexA(nullptr, TRUE, "WD1804");
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        AfxMessageBox("Marivant Studio is already running.", MB_ICONEXCLAMATION);
        return FALSE;
    }

    const CString preferences = PreferencesPath();
    g_GlobalSettings.Load(preferences);

    CWendriftDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;

    g_GlobalSettings.Save(preferences);
    return FALSE;
}
