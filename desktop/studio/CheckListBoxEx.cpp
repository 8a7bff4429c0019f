#include "CheckListBoxEx.h"

#include <classlib/Gdi.h>

void CCheckListBoxEx::DrawItem(DRAWITEMSTRUCT* drawItem)
{
    CClientDC dc(this);
    HGDIOBJ previous = dc.SelectObject(reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    TEXTMETRICA metrics;
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(previous);
    // Fixed-height items share the height of item 0.
    SetItemHeight(0, static_cast<UINT>(metrics.tmHeight));
    CCheckListBox::DrawItem(drawItem);
}
