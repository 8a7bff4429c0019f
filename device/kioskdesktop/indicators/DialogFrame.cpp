#include <ce/ce.h>

#include "DialogFrame.h"

#include "core/DialogTemplate.h"

#include "../Desktop.h"

void PrepareFullScreenDialog(HWND dlg, DWORD shellFlags)
{
    SHINITDLGINFO info = {SHIDIM_FLAGS, dlg, shellFlags};
    SHInitDialog(&info);
    LONG_PTR style = GetWindowLongPtrW(dlg, GWL_STYLE);
    SetWindowLongPtrW(dlg, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_CAPTION | WS_SYSMENU));
    // The desktop keeps the old frame until told that it changed.
    SetWindowPos(dlg, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RECT rect;
    GetWindowRect(dlg, &rect);
    MoveWindow(dlg, rect.left, rect.top, g_ScreenWidth, g_ScreenHeight, TRUE);
}

void ShowDialogFullScreen(HWND dlg)
{
    SetForegroundWindow(dlg);
    SHFullScreen(dlg, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON);
}

void OpenFullScreenDialog(HWND dlg, DWORD shellFlags)
{
    PrepareFullScreenDialog(dlg, shellFlags);
    ShowDialogFullScreen(dlg);
}

INT_PTR EndOnExitOrClose(HWND dlg, UINT msg, WPARAM wParam)
{
    if (msg == WM_CLOSE) {
        EndDialog(dlg, IDCANCEL);
        return TRUE;
    }
    if (msg == WM_COMMAND && LOWORD(wParam) == IDOK) {
        EndDialog(dlg, IDOK);
        return TRUE;
    }
    return FALSE;
}

INT_PTR RunOwnedDialog(HWND owner, int portraitId, int landscapeId, DLGPROC proc)
{
    RECT rect = {};
    GetWindowRect(owner, &rect);
    int id = ChooseDialogTemplate(rect.right - rect.left, rect.bottom - rect.top, portraitId,
                                  landscapeId);
    return DialogBoxParamW(g_hInst, MAKEINTRESOURCEW(id), owner, proc, 0);
}
