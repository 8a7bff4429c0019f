#include "RNTabCtrl.h"

#include "SettingsPages.h"
#include "StudioGlobals.h"
#include "StudioMessages.h"
#include "StudioResources.h"

namespace {

template <typename Page>
std::unique_ptr<CDialog> MakePage()
{
    return std::make_unique<Page>();
}

// The settings pages in tab order: adding a page adds a row.
const struct {
    UINT templateId;
    std::unique_ptr<CDialog> (*make)();
    const char* tabText;
} kPages[] = {
    {IDD_GENERAL, MakePage<CMainDialog>, "General"},
    {IDD_KEYPAD, MakePage<CKeypadDlg>, "Keypad"},
    {IDD_PHONE, MakePage<CPhoneSetupDlg>, "Phone"},
    {IDD_TOOLBOX, MakePage<CToolboxDlg>, "Toolbox"},
    {IDD_ADMINISTRATOR, MakePage<CSecurityDlg>, "Administrator"},
    {IDD_MISC, MakePage<CMiscDlg>, "Misc Settings"},
};

} // namespace

CRNTabCtrl::CRNTabCtrl()
{
    for (const auto& page : kPages)
        m_pages.push_back(page.make());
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
    for (size_t i = 0; i < m_pages.size(); ++i)
        m_pages[i]->Create(kPages[i].templateId, parent);
}

const char* CRNTabCtrl::GetTabText(int index) const
{
    return kPages[index].tabText;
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
    if (current < 0 || current >= GetPageCount())
        return;
    CDialog& page = GetPage(current);
    page.SetWindowPos(HWND_TOP, area.left, area.top, width, height, SWP_SHOWWINDOW);
    page.ShowWindow(SW_SHOWNORMAL);
}

void CRNTabCtrl::OnSelChange(NMHDR*, LRESULT* result)
{
    ShowCurrentPage();
    *result = 0;
}

int CRNTabCtrl::ExchangePageData(int store)
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (GetPage(i).SendMessage(WM_PAGEDATA, store != 0, 0) != kPageRefuses)
            continue;
        if (store)
            ShowRefusingPage(i);
        return -1;
    }
    if (!store)
        g_Project.ProjectOpen = 1;
    return 0;
}

void CRNTabCtrl::ShowRefusingPage(int index)
{
    // The page put the focus on the control it refused; switching pages
    // hides it for a moment, which would move the focus away.
    HWND refused = ::GetFocus();
    SetCurSel(index);
    ShowCurrentPage();
    ::SetFocus(refused);
}
