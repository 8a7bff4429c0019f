#include <classlib/Application.h>
#include <classlib/Dialog.h>
#include <classlib/ExchangeRules.h>

#include <stdio.h>

void CDataExchange::Fail(int controlId, const char* message)
{
    if (m_failed)
        return;
    m_failed = true;
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    HWND control = m_pDlgWnd->GetDlgItem(controlId);
    ::SetFocus(control);
    SendMessageA(control, EM_SETSEL, 0, -1);
}

void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    if (pDX->Failed())
        return;
    HWND box = pDX->m_pDlgWnd->GetDlgItem(id);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(SendMessageA(box, BM_GETCHECK, 0, 0));
        return;
    }
    value = NormalizedCheckState(value);
    SendMessageA(box, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Text(CDataExchange* pDX, int id, CString& value)
{
    if (pDX->Failed())
        return;
    HWND edit = pDX->m_pDlgWnd->GetDlgItem(id);
    if (!pDX->m_bSaveAndValidate) {
        SetWindowTextA(edit, value);
        return;
    }
    const int length = GetWindowTextLengthA(edit);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowTextA(edit, &text[0], length + 1);
    value = text.c_str();
}

void DDX_Radio(CDataExchange* pDX, int firstId, int& value)
{
    if (pDX->Failed())
        return;
    HWND first = pDX->m_pDlgWnd->GetDlgItem(firstId);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (HWND button = first; button; button = GetWindow(button, GW_HWNDNEXT)) {
        if (button != first && (GetWindowLongA(button, GWL_STYLE) & WS_GROUP))
            break;
        if (!(SendMessageA(button, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            continue;
        if (!pDX->m_bSaveAndValidate)
            SendMessageA(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        else if (value < 0 && SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED)
            value = index;
        ++index;
    }
}

void DDX_Text(CDataExchange* pDX, int id, UINT& value)
{
    if (pDX->Failed())
        return;
    if (!pDX->m_bSaveAndValidate) {
        char text[16];
        snprintf(text, sizeof text, "%u", value);
        SetDlgItemTextA(pDX->m_pDlgWnd->m_hWnd, id, text);
        return;
    }
    CString text;
    DDX_Text(pDX, id, text);
    uint32_t number;
    if (ParseUnsignedText(text, number))
        value = number;
    else
        pDX->Fail(id, "Enter a positive integer.");
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    if (pDX->Failed())
        return;
    HWND item = pDX->m_pDlgWnd->GetDlgItem(id);
    if (control.m_hWnd != item)
        control.SubclassWindow(item);
}
