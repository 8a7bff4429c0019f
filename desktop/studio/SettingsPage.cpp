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
    if (wParam)
        return UpdateData(TRUE) ? 0 : kPageRefuses;
    UpdateData(FALSE);
    OnPageLoaded();
    return 0;
}
