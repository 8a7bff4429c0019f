#include <classlib/ListControls.h>

#include <string>

CString CListBox::GetText(int index) const
{
    const LRESULT length = SendMessage(LB_GETTEXTLEN, index);
    if (length == LB_ERR)
        return CString();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessage(LB_GETTEXT, index, reinterpret_cast<LPARAM>(&text[0]));
    return CString(text.c_str());
}

void CListBox::DrawItem(DRAWITEMSTRUCT*) {}

void CListBox::MeasureItem(MEASUREITEMSTRUCT*) {}

bool CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    } else if (message == WM_MEASUREITEM) {
        MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    } else {
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    }
    *result = TRUE;
    return true;
}
