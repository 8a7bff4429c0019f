#include "BlueListCtrl.h"

namespace {

const char kEmptyListHint[] = "There are no applications in this view.\n"
                              "Click Add button to start or load an existing project.";

} // namespace

const MessageMap* CBlueListCtrl::GetMessageMap() const
{
    static const MessageMap map(CListCtrl::GetMessageMap(), {
        msgmap::EraseBkgnd(&CBlueListCtrl::OnEraseBkgnd),
        msgmap::NotifyReflect(NM_DBLCLK, &CBlueListCtrl::OnNMDblclk),
    });
    return &map;
}

BOOL CBlueListCtrl::OnEraseBkgnd(CDC* dc)
{
    Default();
    if (GetItemCount() > 0)
        return TRUE;
    // Below the column header, which stays in view.
    RECT area, header;
    GetClientRect(&area);
    ::GetWindowRect(GetHeaderCtrl(), &header);
    area.top += header.bottom - header.top + 5;
    dc->SetTextColor(GetSysColor(COLOR_ACTIVECAPTION));
    dc->DrawText(kEmptyListHint, -1, &area, DT_CENTER | DT_VCENTER);
    return TRUE;
}

void CBlueListCtrl::OnNMDblclk(NMHDR*, LRESULT* result)
{
    ::SendMessageA(GetParent(), WM_COMMAND, m_dblClickCommand, 0);
    *result = 0;
}
