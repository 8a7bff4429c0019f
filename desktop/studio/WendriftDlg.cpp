#include "WendriftDlg.h"

#include "AboutDlg.h"
#include "DeviceController.h"
#include "MergeCabsDlg.h"
#include "StudioGlobals.h"
#include "StudioMessages.h"
#include "StudioResources.h"

#include <shellapi.h>

namespace {

const char* const kButtonTexts[] = {"New", "Open", "Save", "Build", "Install", "Merge", "Remote",
                                    "Help"};

// The class library's id of the first control bar.
const UINT kToolBarId = 0xE800;

// Quick Help's first place: this far inside the work area's right and
// bottom edges.
const int kQuickHelpRightInset = 50;
const int kQuickHelpBottomInset = 100;

} // namespace

CWendriftDlg::CWendriftDlg(CWnd* parent)
    : CDialog(IDD_MAIN, parent), m_dlgQuickHelp(this),
      m_hIcon(LoadIconA(AfxGetApp()->m_hInstance, MAKEINTRESOURCEA(IDI_STUDIO)))
{
}

CWendriftDlg::~CWendriftDlg()
{
    if (m_comReady)
        CoUninitialize();
}

const MessageMap* CWendriftDlg::GetMessageMap() const
{
    static const MessageMap map(CDialog::GetMessageMap(), {
        msgmap::Command(ID_NEW_PROJECT, &CWendriftDlg::OnNewProject),
        msgmap::Command(ID_OPEN_PROJECT, &CWendriftDlg::OnOpenProject),
        msgmap::Command(ID_SAVE_PROJECT, &CWendriftDlg::OnSaveProject),
        msgmap::Command(ID_SAVE_PROJECT_AS, &CWendriftDlg::OnSaveProjectAs),
        msgmap::Command(ID_HELP, &CWendriftDlg::OnHelp),
        msgmap::Command(ID_QUICK_HELP, &CWendriftDlg::OnQuickHelp),
        msgmap::Command(ID_ABOUT, &CWendriftDlg::OnAbout),
        msgmap::Command(ID_REMOTE_MANAGER, &CWendriftDlg::OnRemoteManager),
        msgmap::Command(ID_BUILD_PROJECT, &CWendriftDlg::OnBuildProject),
        msgmap::Command(ID_VIEW_OUTPUT_FOLDER, &CWendriftDlg::OnViewOutputFolder),
        msgmap::Command(ID_INSTALL_CAB, &CWendriftDlg::OnInstallCab),
        msgmap::Command(ID_CREATE_PREFLOW, &CWendriftDlg::OnCreatePreflowModule),
        msgmap::Command(ID_MERGE_CABS, &CWendriftDlg::OnMergeCabs),
        msgmap::Notify(TTN_NEEDTEXTA, 0, 0xFFFF, &CWendriftDlg::OnToolTipText),
        msgmap::Notify(TTN_NEEDTEXTW, 0, 0xFFFF, &CWendriftDlg::OnToolTipText),
        msgmap::Activate(&CWendriftDlg::OnActivate),
        msgmap::Message(WM_SHOWQUICKHELP, &CWendriftDlg::OnShowQuickHelp),
    });
    return &map;
}

void CWendriftDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_PAGE_TABS, m_tabCtrl);
}

BOOL CWendriftDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_comReady = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    CreateToolBar();

    m_tabCtrl.CreatePages();
    for (int i = 0; i < m_tabCtrl.GetPageCount(); ++i)
        m_tabCtrl.InsertItem(i, m_tabCtrl.GetTabText(i));
    m_tabCtrl.ShowCurrentPage();

    RememberPagesAsSaved();
    const CString commandLineProject = theApp.m_cmdInfo.m_strFileName;
    if (!commandLineProject.IsEmpty())
        OpenProjectPath(commandLineProject);
    return TRUE;
}

void CWendriftDlg::CreateToolBar()
{
    m_wndToolBar.Create(this, WS_VISIBLE | CCS_TOP | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, kToolBarId);
    m_wndToolBar.LoadToolBar(IDR_MAINTOOLBAR);
    m_wndToolBar.SetTrueColorImages(IDB_TOOLBAR, RGB(255, 0, 255));
    const int count = static_cast<int>(m_wndToolBar.SendMessage(TB_BUTTONCOUNT));
    size_t text = 0;
    for (int i = 0; i < count && text < sizeof kButtonTexts / sizeof *kButtonTexts; ++i) {
        TBBUTTON button = {};
        m_wndToolBar.SendMessage(TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
        if (!(button.fsStyle & BTNS_SEP))
            m_wndToolBar.SetButtonText(i, kButtonTexts[text++]);
    }
    m_wndToolBar.SetSizes({54, 54}, {32, 32});
    m_wndToolBar.Reposition();
}

void CWendriftDlg::OnOK() {}

void CWendriftDlg::OnCancel()
{
    if (PromptSaveChanges())
        EndDialog(IDCANCEL);
}

BOOL CWendriftDlg::OnToolTipText(UINT id, NMHDR* header, LRESULT* result)
{
    // A button's tip is the string resource of its command.
    HINSTANCE instance = AfxGetApp()->m_hInstance;
    if (header->code == TTN_NEEDTEXTA) {
        NMTTDISPINFOA* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        LoadStringA(instance, id, info->szText, sizeof info->szText);
    } else {
        NMTTDISPINFOW* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        LoadStringW(instance, id, info->szText, sizeof info->szText / sizeof *info->szText);
    }
    *result = 0;
    return TRUE;
}

void CWendriftDlg::OnActivate(UINT state, HWND, BOOL)
{
    if (state != WA_INACTIVE)
        PostMessage(WM_SHOWQUICKHELP);
}

LRESULT CWendriftDlg::OnShowQuickHelp(WPARAM, LPARAM)
{
    if (g_GlobalSettings.m_bHideQuickHelp) {
        m_dlgQuickHelp.m_bShownOnce = 1;
        return 1;
    }
    if (m_dlgQuickHelp.m_bShownOnce)
        return 0;
    m_dlgQuickHelp.m_bShownOnce = 1;
    ShowQuickHelp();
    return 1;
}

void CWendriftDlg::ShowQuickHelp()
{
    if (!m_dlgQuickHelp.m_hWnd) {
        m_dlgQuickHelp.Create(IDD_QUICKHELP, this);
        RECT window, work;
        m_dlgQuickHelp.GetWindowRect(&window);
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        const int width = window.right - window.left, height = window.bottom - window.top;
        m_dlgQuickHelp.SetWindowPos(nullptr, work.right - kQuickHelpRightInset - width,
                                    work.bottom - kQuickHelpBottomInset - height, 0, 0,
                                    SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_dlgQuickHelp.ShowWindow(SW_SHOW);
}

void CWendriftDlg::OnQuickHelp()
{
    ShowQuickHelp();
}

void CWendriftDlg::OnAbout()
{
    CAboutDlg about;
    about.DoModal();
}

void CWendriftDlg::OnRemoteManager()
{
    CDeviceController remote;
    remote.DoModal();
}

void CWendriftDlg::OnMergeCabs()
{
    CMergeCabsDlg merge;
    merge.DoModal();
}

void CWendriftDlg::OnHelp()
{
    char address[512] = {};
    LoadStringA(AfxGetApp()->m_hInstance, IDS_HELP_ADDRESS, address, sizeof address);
    ShellExecuteA(nullptr, "open", "iexplore.exe", address, nullptr, SW_SHOWNORMAL);
}
