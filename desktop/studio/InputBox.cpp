#include "InputBox.h"

#include <text16.h>

#include <string>

namespace {

const char kClassName[] = "InputBox";
const int kWidth = 400;
const int kHeight = 125;

// The box's state is the process's: one box at a time.
HWND s_owner;
int s_extraEditStyle;
HWND s_box;
HWND s_edit;
HWND s_ok;
HWND s_cancel;
HWND s_prompt;
HFONT s_font;

bool RegisterBoxClass()
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA existing;
    if (GetClassInfoA(instance, kClassName, &existing))
        return true;
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = CInputBox::WndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1));
    wc.lpszClassName = kClassName;
    return RegisterClassA(&wc) != 0;
}

HWND CreateChild(const char* cls, const char* text, DWORD style, int x, int y, int width,
                 int height, int id, HWND parent)
{
    HWND child = CreateWindowExA(WS_EX_STATICEDGE, cls, text, WS_CHILD | WS_VISIBLE | style, x, y,
                                 width, height, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleA(nullptr), nullptr);
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(s_font), FALSE);
    return child;
}

std::string EditText()
{
    const int length = GetWindowTextLengthA(s_edit);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowTextA(s_edit, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

} // namespace

CInputBox::CInputBox(HWND owner, int extraEditStyle)
{
    if (!RegisterBoxClass()) {
        MessageBoxA(nullptr, "Can't create CInputBox!", "Error", MB_OK);
        return;
    }
    s_owner = owner;
    s_extraEditStyle = extraEditStyle;
}

CInputBox::~CInputBox()
{
    delete[] m_pszText;
}

void CInputBox::CreateControls(HWND box)
{
    s_font = CreateFontA(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_DONTCARE, "Arial");
    s_edit = CreateChild("EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL | s_extraEditStyle, 5, 75, 384,
                         20, 0, box);
    s_ok = CreateChild("BUTTON", "OK", BS_PUSHBUTTON | WS_TABSTOP, 300, 10, 90, 25, IDOK, box);
    s_cancel = CreateChild("BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 300, 40, 90, 25,
                           IDCANCEL, box);
    s_prompt = CreateChild("STATIC", "", 0, 5, 10, 290, 55, 0, box);
    SetFocus(s_edit);
}

LRESULT CALLBACK CInputBox::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        CreateControls(hwnd);
        return 0;
    case WM_COMMAND:
        // The buttons act through the keys, so that the loop of Show decides.
        if (LOWORD(wParam) == IDOK)
            PostMessageA(hwnd, WM_KEYDOWN, VK_RETURN, 0);
        else if (LOWORD(wParam) == IDCANCEL)
            PostMessageA(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
        return 0;
    case WM_DESTROY:
        DeleteObject(s_font);
        s_font = nullptr;
        if (s_owner) {
            EnableWindow(s_owner, TRUE);
            SetForegroundWindow(s_owner);
        }
        s_box = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

bool CInputBox::TakeKey(WPARAM key, bool* done, BOOL* result)
{
    switch (key) {
    case VK_ESCAPE:
        *done = true;
        *result = FALSE;
        return true;
    case VK_RETURN: {
        const std::string text = EditText();
        if (!text.empty()) {
            delete[] m_pszText;
            m_pszText = new char[text.size() + 1];
            CopyAnsi(m_pszText, text.size() + 1, text.c_str());
            *done = true;
            *result = TRUE;
        }
        return true;
    }
    case VK_TAB: {
        const HWND focus = GetFocus();
        SetFocus(focus == s_edit ? s_ok : focus == s_ok ? s_cancel : s_edit);
        return true;
    }
    default:
        return false;
    }
}

BOOL CInputBox::Show(const char* caption, const char* prompt)
{
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    s_box = CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, caption,
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX,
                            (desktop.right - kWidth) / 2, (desktop.bottom - kHeight) / 2, kWidth,
                            kHeight, s_owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!s_box)
        return FALSE;
    HWND box = s_box;
    SetWindowTextA(s_prompt, prompt);
    SetForegroundWindow(box);
    if (s_owner)
        EnableWindow(s_owner, FALSE);
    ShowWindow(box, SW_SHOW);
    UpdateWindow(box);

    BOOL result = FALSE;
    bool done = false;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_KEYDOWN && !done && TakeKey(msg.wParam, &done, &result)) {
            // The box goes once; its destruction ends this loop.
            if (done)
                DestroyWindow(box);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return result;
}
