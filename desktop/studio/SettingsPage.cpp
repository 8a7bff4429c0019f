#include "SettingsPages.h"

#include "StudioMessages.h"

void DDX_Flag(CDataExchange* pDX, int id, int32_t& flag)
{
    if (!pDX->m_bSaveAndValidate && (flag < 0 || flag > 2))
        flag = 1;
    DDX_Check(pDX, id, flag);
}

const MessageMap* CSettingsPage::GetMessageMap() const
{
    static const MessageMap map(CDialog::GetMessageMap(), {
        msgmap::Message(WM_PAGEDATA, &CSettingsPage::OnPageData),
    });
    return &map;
}

LRESULT CSettingsPage::OnPageData(WPARAM wParam, LPARAM)
{
    UpdateData(wParam != 0);
    if (!wParam)
        OnPageLoaded();
    return 0;
}
