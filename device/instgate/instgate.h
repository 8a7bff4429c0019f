// The CAB setup library "instgate": the device's CAB installer loads it
// from "instgate.cab" and calls Install_Init, which does not return once
// its hidden dialog captioned "@" runs. As long as the installer is held
// there it installs nothing else; the hold ends only with the installer's
// process, which the installation blocker ends (RunInstallBlocker).
#ifndef INSTGATE_H
#define INSTGATE_H

#include <ce/setupdll.h>

// Posted by the dialog to itself to go back to the bottom of the z-order.
#define WM_KEEPHIDDEN (WM_USER + 1)

extern "C" {
codeINSTALL_INIT WINAPI Install_Init(HWND parent, BOOL firstCall, BOOL previouslyInstalled,
                                     LPCWSTR installDir);
codeINSTALL_EXIT WINAPI Install_Exit(HWND parent, LPCWSTR installDir, WORD failedDirs,
                                     WORD failedFiles, WORD failedRegKeys, WORD failedRegValues,
                                     WORD failedShortcuts);
codeUNINSTALL_INIT WINAPI Uninstall_Init(HWND parent, LPCWSTR installDir);
codeUNINSTALL_EXIT WINAPI Uninstall_Exit(HWND parent);
}

INT_PTR CALLBACK BlockerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#endif
