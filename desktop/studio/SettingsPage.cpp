#include "SettingsPages.h"

#include "StudioMessages.h"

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
