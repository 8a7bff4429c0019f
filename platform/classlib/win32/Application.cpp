#include <classlib/Application.h>

#include <stdlib.h>
#include <string.h>

namespace {

CWinApp* s_app;

CString ModuleTitle()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/')
            name = p + 1;
    CString title(name);
    if (const char* dot = strrchr(name, '.'))
        title = std::string(name, static_cast<size_t>(dot - name)).c_str();
    return title;
}

} // namespace

CWinApp::CWinApp() : m_hInstance(GetModuleHandleA(nullptr)), m_pszAppName(ModuleTitle())
{
    s_app = this;
}

CWinApp::~CWinApp()
{
    if (s_app == this)
        s_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return FALSE;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const
{
    for (int i = 1; i < __argc; ++i) {
        const char* arg = __argv[i];
        if (arg[0] != '/' && arg[0] != '-') {
            info.m_strFileName = arg;
            return;
        }
    }
}

CWinApp* AfxGetApp()
{
    return s_app;
}

CWnd* AfxGetMainWnd()
{
    return s_app ? s_app->m_pMainWnd : nullptr;
}

int AfxMessageBox(const char* text, UINT type)
{
    CWnd* main = AfxGetMainWnd();
    HWND owner = main && main->m_hWnd ? GetLastActivePopup(main->m_hWnd) : GetActiveWindow();
    return MessageBoxA(owner, text, s_app ? s_app->m_pszAppName : "", type);
}

CWaitCursor::CWaitCursor() : m_previous(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}

CWaitCursor::~CWaitCursor()
{
    SetCursor(m_previous);
}
