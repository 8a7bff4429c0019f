// The backdrop "Starting Marivant..." behind and instead of a missing kiosk
// desktop, and the prompt of "-afterinstall".
#include "Client.h"

#include "ClientResources.h"

void ShowBackdrop()
{
    if (!g_hBackdropDlg)
        return;
    SetForegroundWindow(g_hBackdropDlg);
    ShowWindowAsync(g_hBackdropDlg, SW_SHOW);
    InvalidateRect(g_hBackdropDlg, nullptr, TRUE);
}

static bool DesktopVisible()
{
    HWND desktop = FindWindow(DESKTOP_WINDOW_CLASS, nullptr);
    return desktop && IsWindowVisible(desktop);
}

static void PaintBackdrop(HWND dialog)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    if (!DesktopVisible()) {
        RECT client;
        GetClientRect(dialog, &client);
        WCHAR text[100] = {};
        LoadStringW(g_hInstance, IDS_STARTING, text, 100);
        DrawTextW(dc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    EndPaint(dialog, &ps);
}

INT_PTR CALLBACK BackdropDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG: {
        SHINITDLGINFO info = {SHIDIM_FLAGS, dialog, SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
        SHInitDialog(&info);
        return TRUE;
    }
    case WM_PAINT:
        PaintBackdrop(dialog);
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            EndDialog(dialog, 1);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK InstallPromptDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        g_bInstallContinue = FALSE;
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            g_bInstallContinue = TRUE;
            EndDialog(dialog, 1);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            g_bInstallContinue = FALSE;
            EndDialog(dialog, 2);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
