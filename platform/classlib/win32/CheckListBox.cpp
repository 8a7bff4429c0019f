#include <classlib/Gdi.h>
#include <classlib/ListControls.h>

#include <windowsx.h>

namespace {

// The check box's side at most, and the room around it.
const int kLargestBox = 13;
const int kBoxMargin = 1;

int BoxSideFor(int itemHeight)
{
    const int side = itemHeight - 2 * kBoxMargin;
    return side < kLargestBox ? side : kLargestBox;
}

UINT FrameStateOf(int check, bool enabled)
{
    UINT state = DFCS_BUTTONCHECK;
    if (check == 1)
        state |= DFCS_CHECKED;
    else if (check == 2)
        state = DFCS_BUTTON3STATE | DFCS_CHECKED;
    return enabled ? state : state | DFCS_INACTIVE;
}

} // namespace

const MessageMap* CCheckListBox::GetMessageMap() const
{
    static const MessageMap map(CListBox::GetMessageMap(), {
        msgmap::Message(LB_ADDSTRING, &CCheckListBox::OnAddString),
        msgmap::Message(LB_INSERTSTRING, &CCheckListBox::OnInsertString),
        msgmap::Message(LB_DELETESTRING, &CCheckListBox::OnDeleteString),
        msgmap::Message(LB_RESETCONTENT, &CCheckListBox::OnResetContent),
        msgmap::Message(WM_LBUTTONDOWN, &CCheckListBox::OnLButtonDown),
        // A quick second click on a box changes the check again.
        msgmap::Message(WM_LBUTTONDBLCLK, &CCheckListBox::OnLButtonDown),
        msgmap::Message(WM_KEYDOWN, &CCheckListBox::OnKeyDown),
    });
    return &map;
}

void CCheckListBox::PreSubclassWindow()
{
    m_checks.assign(static_cast<size_t>(GetCount() > 0 ? GetCount() : 0), 0);
}

int CCheckListBox::GetCheck(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_checks.size())
        return -1;
    return m_checks[static_cast<size_t>(index)];
}

void CCheckListBox::SetCheck(int index, int check)
{
    if (index < 0 || static_cast<size_t>(index) >= m_checks.size())
        return;
    m_checks[static_cast<size_t>(index)] = check;
    RECT item;
    if (SendMessage(LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)) != LB_ERR)
        InvalidateRect(m_hWnd, &item, FALSE);
}

LRESULT CCheckListBox::OnAddString(WPARAM, LPARAM)
{
    const LRESULT index = Default();
    if (index >= 0 && static_cast<size_t>(index) <= m_checks.size())
        m_checks.insert(m_checks.begin() + index, 0);
    return index;
}

LRESULT CCheckListBox::OnInsertString(WPARAM, LPARAM)
{
    return OnAddString(0, 0);
}

LRESULT CCheckListBox::OnDeleteString(WPARAM wParam, LPARAM)
{
    const LRESULT left = Default();
    if (left != LB_ERR && wParam < m_checks.size())
        m_checks.erase(m_checks.begin() + static_cast<ptrdiff_t>(wParam));
    return left;
}

LRESULT CCheckListBox::OnResetContent(WPARAM, LPARAM)
{
    m_checks.clear();
    return Default();
}

LRESULT CCheckListBox::OnLButtonDown(WPARAM, LPARAM lParam)
{
    const int index = CheckBoxAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    const LRESULT result = Default();
    if (index >= 0)
        Toggle(index);
    return result;
}

LRESULT CCheckListBox::OnKeyDown(WPARAM wParam, LPARAM)
{
    if (wParam != VK_SPACE)
        return Default();
    const int index = static_cast<int>(SendMessage(LB_GETCARETINDEX));
    if (index >= 0 && index < GetCount())
        Toggle(index);
    return 0;
}

int CCheckListBox::CheckBoxAt(POINT point) const
{
    const LRESULT hit = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    if (HIWORD(hit))
        return -1;
    const int index = LOWORD(hit);
    RECT item;
    if (SendMessage(LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)) == LB_ERR)
        return -1;
    const int boxRight = item.left + BoxSideFor(item.bottom - item.top) + 2 * kBoxMargin;
    return point.x < boxRight ? index : -1;
}

void CCheckListBox::Toggle(int index)
{
    const int check = GetCheck(index);
    if (m_style == BS_AUTOCHECKBOX)
        SetCheck(index, check == 0 ? 1 : 0);
    else if (m_style == BS_AUTO3STATE)
        SetCheck(index, (check + 1) % 3);
    ::SendMessageA(GetParent(), WM_COMMAND,
                   MAKEWPARAM(GetDlgCtrlID(m_hWnd), CLBN_CHKCHANGE),
                   reinterpret_cast<LPARAM>(m_hWnd));
}

void CCheckListBox::DrawItem(DRAWITEMSTRUCT* item)
{
    CDC dc;
    dc.Attach(item->hDC);
    RECT whole = item->rcItem;
    if (item->itemID == static_cast<UINT>(-1)) {
        if (item->itemState & ODS_FOCUS)
            DrawFocusRect(dc, &whole);
        dc.Detach();
        return;
    }
    const int index = static_cast<int>(item->itemID);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const bool enabled = !(item->itemState & ODS_DISABLED) && IsWindowEnabled(m_hWnd);
    const int side = BoxSideFor(whole.bottom - whole.top);

    RECT boxArea = whole;
    boxArea.right = whole.left + side + 2 * kBoxMargin;
    dc.FillSolidRect(&boxArea, GetSysColor(COLOR_WINDOW));
    RECT box = {whole.left + kBoxMargin, whole.top + (whole.bottom - whole.top - side) / 2, 0, 0};
    box.right = box.left + side;
    box.bottom = box.top + side;
    dc.DrawFrameControl(&box, DFC_BUTTON, FrameStateOf(GetCheck(index), enabled));

    RECT text = whole;
    text.left = boxArea.right;
    dc.FillSolidRect(&text, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const COLORREF previousColour = dc.SetTextColor(
        GetSysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    RECT label = text;
    label.left += 2;
    dc.DrawText(GetText(index), -1, &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item->itemState & ODS_FOCUS)
        DrawFocusRect(dc, &text);
    dc.SetBkMode(previousMode);
    dc.SetTextColor(previousColour);
    dc.Detach();
}
