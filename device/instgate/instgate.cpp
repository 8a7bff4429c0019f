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

// Neither Escape nor Cancel ends the dialog, and neither does a click of
// its hidden OK button, which only the Enter key at the device makes (the
// dialog manager turns the key into one): only the command IDOK sent to it
// without a control.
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
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && lParam == 0) {
            EndDialog(dialog, 1);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

extern "C" codeINSTALL_INIT WINAPI Install_Init(HWND parent, BOOL firstCall,
                                                BOOL previouslyInstalled, LPCWSTR installDir)
{
    HRSRC found = FindResourceW(g_hModule, MAKEINTRESOURCEW(IDD_BLOCKER), RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(g_hModule, found) : nullptr;
    auto *dialogTemplate = loaded ? static_cast<const DLGTEMPLATE *>(LockResource(loaded)) : nullptr;
    // A dialog that cannot be created returns at once: the installer goes on.
    if (dialogTemplate)
        DialogBoxIndirectParamW(g_hModule, dialogTemplate, nullptr, BlockerDlgProc, 0);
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
