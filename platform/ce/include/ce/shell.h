// Pocket PC shell calls (aygshell.dll): full-screen control, dialog
// initialisation and the activation record. Implemented by the stand-in
// aygshell.dll over the simulated shell's windows.
#ifndef CE_SHELL_H
#define CE_SHELL_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

// SHFullScreen states: each pair shows or hides one element of the shell.
#define SHFS_SHOWTASKBAR    0x0001
#define SHFS_HIDETASKBAR    0x0002
#define SHFS_SHOWSIPBUTTON  0x0004
#define SHFS_HIDESIPBUTTON  0x0008
#define SHFS_SHOWSTARTICON  0x0010
#define SHFS_HIDESTARTICON  0x0020

BOOL WINAPI SHFullScreen(HWND hwnd, DWORD state);

// SHInitDialog
#define SHIDIM_FLAGS               0x0001
#define SHIDIF_DONEBUTTON          0x0001
#define SHIDIF_SIZEDLG             0x0002
#define SHIDIF_SIZEDLGFULLSCREEN   0x0004
#define SHIDIF_SIPDOWN             0x0008
#define SHIDIF_FULLSCREENNOMENUBAR 0x0010
#define SHIDIF_EMPTYMENU           0x0020

typedef struct tagSHINITDLGINFO {
    DWORD dwMask;
    HWND hDlg;
    DWORD dwFlags;
} SHINITDLGINFO, *PSHINITDLGINFO;

BOOL WINAPI SHInitDialog(PSHINITDLGINFO info);

// The shell's per-window activation record (input panel state on activation).
typedef struct tagSHACTIVATEINFO {
    DWORD cbSize;
    HWND hwndLastFocus;
    UINT fSipUp : 1;
    UINT fSipOnDeactivation : 1;
    UINT fActive : 1;
    UINT fReserved : 29;
} SHACTIVATEINFO, *PSHACTIVATEINFO;

BOOL WINAPI SHHandleWMActivate(HWND hwnd, WPARAM wParam, LPARAM lParam, PSHACTIVATEINFO info,
                               DWORD flags);
BOOL WINAPI SHHandleWMSettingChange(HWND hwnd, WPARAM wParam, LPARAM lParam,
                                    PSHACTIVATEINFO info);

// WM_SETTINGCHANGE wParam sent when the screen's orientation or resolution changed.
#define SETTINGCHANGE_RESET 0x3002

// Extended style of a window with an OK button in its caption.
#define WS_EX_CAPTIONOKBTN 0x80000000L

#ifdef __cplusplus
}
#endif

#endif
