#include "RNTabCtrl.h"

#include "SettingsPages.h"
#include "StudioGlobals.h"
#include "StudioMessages.h"
#include "StudioResources.h"

namespace {

const UINT kPageTemplates[CRNTabCtrl::kPageCount] = {
    IDD_GENERAL, IDD_KEYPAD, IDD_PHONE, IDD_TOOLBOX, IDD_ADMINISTRATOR, IDD_MISC};

} // namespace

CRNTabCtrl::CRNTabCtrl()
    : m_pages{std::make_unique<CMainDialog>(), std::make_unique<CKeypadDlg>(),
              std::make_unique<CPhoneSetupDlg>(), std::make_unique<CToolboxDlg>(),
              std::make_unique<CSecurityDlg>(), std::make_unique<CMiscDlg>()}
{
}

CRNTabCtrl::~CRNTabCtrl() = default;

const MessageMap* CRNTabCtrl::GetMessageMap() const
{
    static const MessageMap map(CTabCtrl::GetMessageMap(), {
        msgmap::NotifyReflect(TCN_SELCHANGE, &CRNTabCtrl::OnSelChange),
    });
    return &map;
}

void CRNTabCtrl::CreatePages()
{
    CWnd* parent = FromHandle(GetParent());
    for (int i = 0; i < kPageCount; ++i)
        m_pages[i]->Create(kPageTemplates[i], parent);
}

void CRNTabCtrl::ShowCurrentPage()
{
    RECT area;
    GetClientRect(&area);
    AdjustRect(FALSE, &area);
    RECT tabs;
    GetWindowRect(&tabs);
    POINT origin = {tabs.left, tabs.top};
    ScreenToClient(GetParent(), &origin);
    OffsetRect(&area, origin.x, origin.y);
    const int width = area.right - area.left, height = area.bottom - area.top;

    for (auto& page : m_pages)
        page->SetWindowPos(HWND_TOP, area.left, area.top, width, height, SWP_HIDEWINDOW);
    const int current = GetCurSel();
    if (current < 0 || current >= kPageCount)
        return;
    m_pages[current]->SetWindowPos(HWND_TOP, area.left, area.top, width, height, SWP_SHOWWINDOW);
    m_pages[current]->ShowWindow(SW_SHOWNORMAL);
}

void CRNTabCtrl::OnSelChange(NMHDR*, LRESULT* result)
{
    ShowCurrentPage();
    *result = 0;
}

int CRNTabCtrl::ExchangePageData(int store)
{
    for (auto& page : m_pages)
        if (page->SendMessage(WM_PAGEDATA, store != 0, 0) == -1)
            return -1;
    if (!store)
        g_Project.ProjectOpen = 1;
    return 0;
}
