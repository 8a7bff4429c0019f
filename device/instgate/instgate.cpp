#include <ce/ce.h>

#include "instgate.h"

#include "InstgateResources.h"

// The module the installer loaded, where the dialog's template lies.
static HINSTANCE g_hModule;

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved)
{
    g_hModule = module;
    return TRUE;
}

// Keeps the dialog out of sight: at the bottom of the z-order and hidden.
static void SendToBottom(HWND dialog, UINT flags)
{
    SetWindowPos(dialog, HWND_BOTTOM, 0, 0, 0, 0, flags);
}

// Nothing ends the dialog: any program can post or send it a command, a
// key, a close or a quit, and the hold is the client's to end, which it
// does by ending the installer. A last-destroy message sent from outside
// would have the window manager free the dialog's data and its title "@",
// by which the client finds it, while the window lives on: the window goes
// only with the installer's process, which needs none of that undone.
INT_PTR CALLBACK BlockerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SendToBottom(dialog, SWP_HIDEWINDOW);
        PostMessageW(dialog, WM_KEEPHIDDEN, 0, 0);
        return TRUE;
    case WM_ACTIVATE:
    case WM_KEEPHIDDEN:
        SendToBottom(dialog, SWP_NOSIZE | SWP_NOMOVE);
        return FALSE;
    case WM_NCDESTROY:
        return TRUE;
    default:
        return FALSE;
    }
}

// Serves the dialog for as long as the installer runs. Of what comes from
// the queue it takes only its own WM_KEEPHIDDEN and the painting the window
// system asks for: a modal dialog's loop would hand posted keys to the
// dialog manager and end on WM_QUIT, which any program can post.
static void ServeDialog()
{
    for (;;) {
        MSG msg;
        if (GetMessageW(&msg, nullptr, 0, 0) > 0 &&
            (msg.message == WM_KEEPHIDDEN || msg.message == WM_PAINT))
            DispatchMessageW(&msg);
    }
}

extern "C" codeINSTALL_INIT WINAPI Install_Init(HWND parent, BOOL firstCall,
                                                BOOL previouslyInstalled, LPCWSTR installDir)
{
    HRSRC found = FindResourceW(g_hModule, MAKEINTRESOURCEW(IDD_BLOCKER), RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(g_hModule, found) : nullptr;
    auto *dialogTemplate = loaded ? static_cast<const DLGTEMPLATE *>(LockResource(loaded)) : nullptr;
    HWND dialog = dialogTemplate ? CreateDialogIndirectParamW(g_hModule, dialogTemplate, nullptr,
                                                              BlockerDlgProc, 0)
                                 : nullptr;
    // A dialog that cannot be created returns at once: the installer goes on.
    if (dialog)
        ServeDialog();
    return codeINSTALL_INIT_CONTINUE;
}

extern "C" codeINSTALL_EXIT WINAPI Install_Exit(HWND parent, LPCWSTR installDir, WORD failedDirs,
                                                WORD failedFiles, WORD failedRegKeys,
                                                WORD failedRegValues, WORD failedShortcuts)
{
    return codeINSTALL_EXIT_DONE;
}

extern "C" codeUNINSTALL_INIT WINAPI Uninstall_Init(HWND parent, LPCWSTR installDir)
{
    return codeUNINSTALL_INIT_CONTINUE;
}

extern "C" codeUNINSTALL_EXIT WINAPI Uninstall_Exit(HWND parent)
{
    return codeUNINSTALL_EXIT_DONE;
}
