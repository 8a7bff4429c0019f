// The kiosk desktop's own full-screen dialogs: task manager, battery status,
// toolbox and the toolbox's volume, screen alignment and network functions.
// All run modally on the UI thread, owned by the window that opens them.
#ifndef DESKTOP_DIALOGS_H
#define DESKTOP_DIALOGS_H

#include <windows.h>

// Taps of the bar's indicators and of the desktop's "Toolbox" item.
void TaskManagerTap(HWND window);
void BatteryTap(HWND window);
void ToolboxTap(HWND window);

// Toolbox functions; each takes the toolbox dialog.
void VolumeCommand(HWND toolbox);
void AlignScreenCommand(HWND toolbox);
void NetworkInfoCommand(HWND toolbox);

INT_PTR CALLBACK TaskManagerDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BatteryDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ToolboxDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK VolumeDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK NetworkInfoDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// The charging animation's next position, kept from one opening to the next.
extern int g_BatteryAnimPos;

// The longest End Task waits for the ended program's window to go.
const DWORD EndTaskWaitMs = 5000;

#endif
