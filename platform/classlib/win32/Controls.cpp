#include <classlib/Application.h>
#include <classlib/Controls.h>

#include <vector>

int CTabCtrl::InsertItem(int index, const char* text)
{
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(text);
    return static_cast<int>(SendMessage(TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item)));
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
    HWND hwnd = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | style, 0, 0, 0, 0,
                                parent->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                AfxGetApp()->m_hInstance, nullptr);
    if (!hwnd)
        return FALSE;
    SubclassWindow(hwnd);
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT resourceId)
{
    HINSTANCE instance = AfxGetApp()->m_hInstance;
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(resourceId), MAKEINTRESOURCEA(241));
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const WORD* data = loaded ? static_cast<const WORD*>(LockResource(loaded)) : nullptr;
    const DWORD size = found ? SizeofResource(instance, found) : 0;
    if (!data || size < 4 * sizeof(WORD) || data[0] != 1)
        return FALSE;
    const WORD count = data[3];
    if (size < (4u + count) * sizeof(WORD))
        return FALSE;
    std::vector<TBBUTTON> buttons(count);
    int image = 0;
    for (WORD i = 0; i < count; ++i) {
        const WORD command = data[4 + i];
        TBBUTTON& button = buttons[i];
        button.idCommand = command;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = command ? BTNS_BUTTON : BTNS_SEP;
        button.iBitmap = command ? image++ : 0;
        button.iString = -1;
    }
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(data[1], data[2]));
    return SendMessage(TB_ADDBUTTONSA, count, reinterpret_cast<LPARAM>(buttons.data())) != 0;
}

BOOL CToolBar::SetButtonText(int index, const char* text)
{
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_TEXT | TBIF_BYINDEX;
    info.pszText = const_cast<char*>(text);
    return SendMessage(TB_SETBUTTONINFOA, index, reinterpret_cast<LPARAM>(&info)) != 0;
}

void CToolBar::SetSizes(SIZE button, SIZE image)
{
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(image.cx, image.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
}
