// What every desktop dialog does when it opens, and its template choice.
#ifndef DIALOG_FRAME_H
#define DIALOG_FRAME_H

#include <windows.h>

// Shell initialisation with shellFlags (SHIDIF_...), no caption or system
// menu, and the screen's size from the dialog's current top-left corner.
void PrepareFullScreenDialog(HWND dlg, DWORD shellFlags);

// Brings the dialog to the front with the shell's bars hidden.
void ShowDialogFullScreen(HWND dlg);

// Both of the above, for dialogs with nothing to do between them.
void OpenFullScreenDialog(HWND dlg, DWORD shellFlags);

// "Exit" or "Go Back" (IDOK) and WM_CLOSE end the dialog: TRUE when msg
// was one of them.
INT_PTR EndOnExitOrClose(HWND dlg, UINT msg, WPARAM wParam);

// Runs the portrait template when owner is narrower than high, else the
// landscape one; returns the dialog's result.
INT_PTR RunOwnedDialog(HWND owner, int portraitId, int landscapeId, DLGPROC proc);

#endif
