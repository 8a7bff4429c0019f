#include <classlib/Application.h>
#include <classlib/Dialog.h>

namespace {

// Messages whose answer a dialog procedure returns itself instead of
// through DWLP_MSGRESULT.
bool AnswersDirectly(UINT message)
{
    switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
        return true;
    default:
        return false;
    }
}

} // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog()
{
    if (m_hWnd)
        DestroyWindow();
}

const MessageMap* CDialog::GetMessageMap() const
{
    static const MessageMap map(CWnd::GetMessageMap(), {
        msgmap::Command(IDOK, &CDialog::OnOK),
        msgmap::Command(IDCANCEL, &CDialog::OnCancel),
    });
    return &map;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        CDialog* dialog = reinterpret_cast<CDialog*>(lParam);
        dialog->Attach(hwnd);
        return dialog->OnInitDialog();
    }
    CWnd* wnd = FromHandle(hwnd);
    if (!wnd)
        return FALSE;
    if (message == WM_DESTROY)
        DetachDescendants(hwnd);
    if (message == WM_NCDESTROY) {
        wnd->Detach();
        return FALSE;
    }
    LRESULT result = 0;
    if (!wnd->Dispatch(message, wParam, lParam, &result))
        return FALSE;
    if (AnswersDirectly(message))
        return static_cast<INT_PTR>(result);
    SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
    return TRUE;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    m_ended = false;
    m_nModalResult = -1;
    HWND hwnd = CreateDialogParamA(AfxGetApp()->m_hInstance, MAKEINTRESOURCEA(templateId),
                                   parent ? parent->m_hWnd : nullptr, DialogProc,
                                   reinterpret_cast<LPARAM>(this));
    return hwnd != nullptr;
}

INT_PTR CDialog::DoModal()
{
    CWnd* owner = m_pParentWnd;
    if (!owner && AfxGetMainWnd() != this)
        owner = AfxGetMainWnd();
    HWND ownerHwnd = owner ? owner->m_hWnd : nullptr;
    if (!Create(m_nIDTemplate, owner))
        return -1;
    // A dialog that ended while it initialised is never shown.
    if (!m_ended) {
        const bool ownerWasEnabled = ownerHwnd && IsWindowEnabled(ownerHwnd);
        if (ownerWasEnabled)
            ::EnableWindow(ownerHwnd, FALSE);
        ShowWindow(SW_SHOWNORMAL);
        RunModalLoop();
        if (ownerWasEnabled)
            ::EnableWindow(ownerHwnd, TRUE);
        if (ownerHwnd && GetActiveWindow() == m_hWnd)
            SetActiveWindow(ownerHwnd);
    }
    DestroyWindow();
    return m_nModalResult;
}

void CDialog::RunModalLoop()
{
    while (!m_ended) {
        MSG msg;
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // A quit ends this loop and every loop around it.
            if (got == 0)
                PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (!PreTranslateThroughWindows(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

void CDialog::EndDialog(int result)
{
    m_nModalResult = result;
    m_ended = true;
    ::EndDialog(m_hWnd, result);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return !exchange.Failed();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    if (GetWindowLongA(m_hWnd, GWL_STYLE) & WS_CHILD)
        return FALSE;
    return IsDialogMessageA(m_hWnd, msg);
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}
