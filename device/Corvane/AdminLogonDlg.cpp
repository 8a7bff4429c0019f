// The admin logon dialog: a full-screen keypad in which the admin code is
// typed; the right code ends the kiosk. Runs on the monitor thread.
#include "Client.h"

#include "ClientResources.h"
#include "ClientSettings.h"

#include <ce/sound.h>

#include <stdio.h>

#define IDT_KEEPONTOP   1804

static const COLORREF KeypadColour = 0xE7A652;
static const int MaxCodeLength = 32;

static HWND g_hLogonDlg;
static WNDPROC g_pfnOldLogonEditProc;
static HFONT g_hLogonFont;
// The dialog's font scaled with a keypad that had to be fitted to the
// screen, for the texts drawn in it.
static HFONT g_hFittedFont;
static WCHAR g_szTypedCode[MaxCodeLength + 1];

static void ShowKeypadControls(HWND dialog, INT32 show)
{
    int command = show ? SW_SHOW : SW_HIDE;
    ShowWindow(GetDlgItem(dialog, IDOK), command);
    ShowWindow(GetDlgItem(dialog, IDCANCEL), command);
    ShowWindow(GetDlgItem(dialog, IDC_LOGON_LABEL), command);
    for (int id = IDC_DIGIT_0; id <= IDC_DIGIT_9; ++id)
        ShowWindow(GetDlgItem(dialog, id), command);
}

// Tahoma of 13 points (the height in pixels rounded as the integer
// divisions give it) on every button.
static HFONT SetLogonButtonFont(HWND dialog)
{
    HDC dc = GetDC(dialog);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(dialog, dc);
    LOGFONTW font = {};
    font.lfHeight = -((dpi * 26 / 72) / 2);
    font.lfWeight = FW_NORMAL;
    CopyText16(font.lfFaceName, L"Tahoma");
    HFONT made = CreateFontIndirectW(&font);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        WCHAR className[16] = {};
        GetClassNameW(child, className, 16);
        if (_wcsicmp(className, L"Button") == 0)
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
    }
    return made;
}

static void DrawTextButton(const DRAWITEMSTRUCT *item)
{
    WCHAR text[16];
    if (item->CtlID == IDOK)
        CopyText16(text, L"OK");
    else if (item->CtlID == IDCANCEL)
        CopyText16(text, L"Cancel");
    else
        swprintf(text, 16, L"%d", static_cast<int>(item->CtlID) - IDC_DIGIT_0);
    HBRUSH brush = CreateSolidBrush(KeypadColour);
    RECT rect = item->rcItem;
    FillRect(item->hDC, &rect, brush);
    bool pressed = CopySettings().Admin.ShowButtonPressedStateOnTap &&
                   (item->itemState & ODS_SELECTED);
    DrawEdge(item->hDC, &rect, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    SetBkColor(item->hDC, KeypadColour);
    DrawTextW(item->hDC, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    DeleteObject(brush);
}

static LRESULT CALLBACK LogonEditSubclassProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_GETDLGCODE:
        return CallWindowProcW(g_pfnOldLogonEditProc, edit, msg, wParam, lParam) |
               DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            PostMessageW(g_hLogonDlg, WM_COMMAND, IDOK, 0);
            return 0;
        }
        if (wParam == VK_TAB) {
            PostMessageW(g_hLogonDlg, WM_NEXTDLGCTL, 0, 0);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == '\r' || wParam == '\t')
            return 0;
        break;
    }
    return CallWindowProcW(g_pfnOldLogonEditProc, edit, msg, wParam, lParam);
}

// The keypad's template is laid out in units of its 14-point font; on a
// screen of high DPI it reaches past the screen's edge and keys there could
// not be tapped. Its controls are then scaled down together until it fits.
static RECT RectInDialog(HWND dialog, HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

static void FitKeypadToScreen(HWND dialog)
{
    RECT client, bounds = {};
    GetClientRect(dialog, &client);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r = RectInDialog(dialog, child);
        UnionRect(&bounds, &bounds, &r);
    }
    if (bounds.right <= client.right && bounds.bottom <= client.bottom)
        return;
    // The smaller of the two ratios keeps both sides on the screen.
    int num = client.right, den = bounds.right;
    if (static_cast<long long>(client.bottom) * bounds.right <
        static_cast<long long>(client.right) * bounds.bottom) {
        num = client.bottom;
        den = bounds.bottom;
    }
    LOGFONTW font = {};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
    font.lfHeight = MulDiv(font.lfHeight, num, den);
    font.lfWidth = MulDiv(font.lfWidth, num, den);
    g_hFittedFont = CreateFontIndirectW(&font);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r = RectInDialog(dialog, child);
        MoveWindow(child, MulDiv(r.left, num, den), MulDiv(r.top, num, den),
                   MulDiv(r.right - r.left, num, den), MulDiv(r.bottom - r.top, num, den), TRUE);
    }
    SendMessageW(GetDlgItem(dialog, IDC_LOGON_LABEL), WM_SETFONT,
                 reinterpret_cast<WPARAM>(g_hFittedFont), TRUE);
}

static void KeepOnTop(HWND dialog)
{
    SHFullScreen(dialog, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON);
    SetForegroundWindow(dialog);
}

static void OnInitDialog(HWND dialog)
{
    g_hLogonDlg = dialog;
    HWND edit = GetDlgItem(dialog, IDC_LOGON_CODE);
    g_pfnOldLogonEditProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LogonEditSubclassProc)));
    g_hLogonFont = SetLogonButtonFont(dialog);
    SHINITDLGINFO info = {SHIDIM_FLAGS, dialog, SHIDIF_FULLSCREENNOMENUBAR};
    SHInitDialog(&info);
    LONG style = GetWindowLongW(dialog, GWL_STYLE);
    SetWindowLongW(dialog, GWL_STYLE, style & ~(WS_CAPTION | WS_SYSMENU));
    // From the screen's corner: the place the shell gave it lies below the
    // taskbar, and the keypad must cover the whole screen; the frame is
    // made again without the caption.
    SetWindowPos(dialog, nullptr, 0, 0, g_WorkRect.right, g_WorkRect.bottom,
                 SWP_NOZORDER | SWP_FRAMECHANGED);
    FitKeypadToScreen(dialog);
    KeepOnTop(dialog);
    WCHAR text[100];
    const struct { int control; int string; } texts[] = {
        {IDC_LOGON_LABEL, IDS_ADMIN_LOGIN}, {IDOK, IDS_LOGON_OK}, {IDCANCEL, IDS_LOGON_CANCEL}};
    for (const auto &t : texts) {
        LoadStringW(g_hInstance, t.string, text, 100);
        SetDlgItemTextW(dialog, t.control, text);
    }
    g_szTypedCode[0] = 0;
    SendMessageW(edit, EM_LIMITTEXT, MaxCodeLength, 0);
    SetTimer(dialog, IDT_KEEPONTOP, 50, nullptr);
    ShowKeypadControls(dialog, 1);
}

static void EndLogon(HWND dialog, INT_PTR result)
{
    KillTimer(dialog, IDT_KEEPONTOP);
    EndDialog(dialog, result);
}

// Whichever way the kiosk ends, the keypad ends with it: left open, it
// would hide the shell again after the restore.
static bool KioskEnding()
{
    return g_bLeavingKiosk || (g_hExitEvent && WaitForSingleObject(g_hExitEvent, 0) == WAIT_OBJECT_0);
}

static void OnLogin(HWND dialog)
{
    GetDlgItemTextW(dialog, IDC_LOGON_CODE, g_szTypedCode, MaxCodeLength + 1);
    if (CheckAdminCodeNow(g_szTypedCode) != 1) {
        EndLogon(dialog, 2);
        return;
    }
    EndLogon(dialog, 1);
    if (g_hTaskbarWnd) {
        ShowWindow(g_hTaskbarWnd, SW_SHOW);
        UpdateWindow(g_hTaskbarWnd);
        EnableWindow(g_hTaskbarWnd, TRUE);
    }
    SetEvent(g_hExitEvent);
    Sleep(0);
}

static void OnDigit(HWND dialog, int id)
{
    WCHAR digit[4] = {};
    GetDlgItemTextW(dialog, id, digit, 4);
    HWND edit = GetDlgItem(dialog, IDC_LOGON_CODE);
    GetWindowTextW(edit, g_szTypedCode, MaxCodeLength + 1);
    size_t length = wcslen(g_szTypedCode);
    if (length < MaxCodeLength) {
        CopyText16(g_szTypedCode + length, MaxCodeLength + 1 - length, digit);
        SetWindowTextW(edit, g_szTypedCode);
    }
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(-1), -1);
    if (CopySettings().Admin.BeepOnTap)
        MessageBeep(MB_OK);
}

INT_PTR CALLBACK AdminLogonDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        OnInitDialog(dialog);
        return TRUE;
    case WM_TIMER:
        if (wParam != IDT_KEEPONTOP)
            return FALSE;
        if (KioskEnding())
            EndLogon(dialog, LogonEndedWithKiosk);
        else
            KeepOnTop(dialog);
        return TRUE;
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        if (id == IDOK) {
            OnLogin(dialog);
            return TRUE;
        }
        if (id == IDCANCEL) {
            EndLogon(dialog, 2);
            return TRUE;
        }
        if (id >= IDC_DIGIT_0 && id <= IDC_DIGIT_9)
            OnDigit(dialog, id);
        return FALSE;
    }
    case WM_DRAWITEM:
        DrawTextButton(reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return FALSE;
    case WM_SIZE:
        UpdateWindow(dialog);
        SetFocus(GetDlgItem(dialog, IDC_LOGON_CODE));
        return FALSE;
    case WM_DESTROY:
        SetWindowLongPtrW(GetDlgItem(dialog, IDC_LOGON_CODE), GWLP_WNDPROC,
                          reinterpret_cast<LONG_PTR>(g_pfnOldLogonEditProc));
        for (HFONT *font : {&g_hLogonFont, &g_hFittedFont}) {
            if (*font)
                DeleteObject(*font);
            *font = nullptr;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
