#include <classlib/Application.h>
#include <classlib/Dialog.h>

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

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam)
{
    // From here on the dialog answers through its object's window procedure,
    // which leaves to the dialog manager only what the map does not take.
    if (message != WM_INITDIALOG)
        return FALSE;
    CDialog* dialog = reinterpret_cast<CDialog*>(lParam);
    dialog->SubclassWindow(hwnd);
    return dialog->OnInitDialog();
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    return CreateOwned(parent ? parent->m_hWnd : nullptr);
}

BOOL CDialog::CreateOwned(HWND owner)
{
    m_ended = false;
    m_nModalResult = -1;
    HWND hwnd = CreateDialogParamA(AfxGetApp()->m_hInstance, MAKEINTRESOURCEA(m_nIDTemplate), owner,
                                   DialogProc, reinterpret_cast<LPARAM>(this));
    return hwnd != nullptr;
}

// The window that the user must not reach while the dialog runs: a page's
// dialog is modal over the whole main window, and a dialog opened without a
// parent from inside another dialog is modal over that one.
HWND CDialog::ModalOwner() const
{
    if (m_pParentWnd && m_pParentWnd->m_hWnd)
        return GetAncestor(m_pParentWnd->m_hWnd, GA_ROOT);
    CWnd* main = AfxGetMainWnd();
    if (!main || main == this || !main->m_hWnd)
        return nullptr;
    return GetLastActivePopup(main->m_hWnd);
}

INT_PTR CDialog::DoModal()
{
    HWND ownerHwnd = ModalOwner();
    if (!CreateOwned(ownerHwnd))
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
