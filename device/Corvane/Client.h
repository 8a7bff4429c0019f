// The lockdown client's process-wide state and the functions its files share.
// The globals are written on the main thread unless a comment says otherwise;
// what other threads read goes through the settings lock (ClientSettings.h)
// or the process table's lock.
#ifndef CLIENT_H
#define CLIENT_H

#include <ce/ce.h>

#include "KioskMessages.h"

// Messages the main window sends itself; WM_LAUNCHTARGET and
// WM_RELAUNCHTARGET start the kiosk desktop on the main thread.
#define WM_LAUNCHTARGET     (WM_USER + 1)
#define WM_FIRSTACTIVATE    (WM_USER + 2)
#define WM_RELAUNCHTARGET   (WM_USER + 3)

// Positions of the process table; a longer application list keeps its
// windows allowed by path, but positions past this are not scanned.
#define MAX_APP_PROCESSES   66

extern HINSTANCE g_hInstance;
extern WCHAR g_szClientPath[MAX_PATH];
extern BOOL g_bStartupSwitch;
extern BOOL g_bInstallContinue;
extern HWND g_hMainWnd;
extern HWND g_hTaskbarWnd;
extern RECT g_WorkRect;             // refreshed by the monitor thread too
extern HWND g_hBackdropDlg;
extern volatile HWND g_hAppHWnd;    // shared with the monitor thread
extern DWORD g_AppPid;
extern volatile LONG g_bLaunchInProgress;
// A relaunch the monitor asked for that the main thread has not taken up.
extern volatile LONG g_bRelaunchAsked;
// Set at the start of every way out of the kiosk: no launch of the desktop
// and no monitor start after it.
extern volatile LONG g_bLeavingKiosk;
extern BOOL g_bFirstActivated;
extern volatile LONG g_nAppCount;
// Kept until the shutdown joins the thread.
extern HANDLE g_hMonitorThread;
extern DWORD g_MonitorThreadId;
// Kept for the shutdown, which lets the phone watcher end first.
extern HANDLE g_hPhoneWatchThread;
extern UINT g_uKioskDesktopStartedMsg;
extern HANDLE g_hExitEvent, g_hAdminLogonEvent, g_hSwitchEvent, g_hRndisEvent,
    g_hWindowChangeEvent;
extern HHOOK g_hKeyboardHook;

// Made when the window is about to exist, deleted by the shutdown: left
// behind, it tells that the client did not end through its shutdown.
extern const WCHAR CleanExitMarker[];

// MainWindow.cpp
BOOL InitClientInstance(HINSTANCE instance, int showCommand);
LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
INT32 LaunchMainTarget();
void GetOwnFileVersion(WCHAR (&version)[64]);
// The "activate" form of the foreground call: the handle with its lowest bit set.
void BringToFrontActivated(HWND window);
// Marks the kiosk as being left (any thread).
void BeginLeavingKiosk();
int RunClientMessageLoop();

// ApplySettings.cpp
INT32 ApplySettings();
void EnableLockdownFeatures();
// With DisableKeypad, the keyboard hook when none is in place (logged).
void StartKeyboardFilter();

// InstallHold.cpp
// The installation hold follows DisableInstallation: started when it is on
// (once the client knows it is the only one, as the hold ends any installer
// that runs), ended when it is off. Only the client ends it.
void BlockInstallation();
// Ends the hold whatever the setting; without one, lets go of an installer
// that a killed client left held.
void EndInstallationHold();

// Taskbar.cpp
LRESULT CALLBACK TaskbarSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL SubclassTaskbar();
void UnsubclassTaskbar();
void LockStartMenu(INT32 on);
void StartupToggleShellWindows();

// KeyboardHook.cpp
LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam);
void FindShortcut(UINT virtualKey);
// The hook on a thread of its own; 0 when it cannot be installed.
HHOOK InstallKeyboardHook();
// Unhooks, ends that thread and forgets g_hKeyboardHook.
void RemoveKeyboardHook();
// The hook's thread while a hook is in place, else 0: it ends only when
// the hook is lost.
HANDLE KeyboardHookThreadHandle();
void ReplaceLostKeyboardHook();

// Monitor.cpp
DWORD WINAPI MonitorThread(LPVOID);
INT32 RegisterRndisNotification();

// Processes.cpp
INT32 ScanProcesses();
INT32 LaunchAutoStartApps();
void CloseAppWindows();
// The process recorded for an application position by the last scan, or 0.
DWORD RecordedProcessId(int position);
// WM_CLOSE to a window of another program, without waiting for its answer:
// the policing never waits on another program.
void CloseForeignWindow(HWND window);
// Ends the process (exit code 0), if it can be opened.
void EndProcess(DWORD pid);

// AdminLogonDlg.cpp
INT_PTR CALLBACK AdminLogonDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// The dialog's result when the kiosk ended another way while it was open
// (1: the right code, 2: a wrong code or Cancel).
const INT_PTR LogonEndedWithKiosk = 0;
extern volatile LONG g_bLogonActive;

// PhoneWatch.cpp
DWORD WINAPI PhoneWatchThread(LPVOID mainWindow);
INT32 SubclassPhoneWindow();
INT32 UnsubclassPhoneWindow();
// The call and hang-up keys that the settings do not enable, taken from the
// shell for the window (without the keyboard hook); the end of the kiosk
// gives back to the phone's dialog exactly the keys taken.
void TakePhoneKeys(HWND window);
void ReturnPhoneKeys();

// ClientDialogs.cpp
INT_PTR CALLBACK BackdropDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK InstallPromptDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// The backdrop in front (plain form), shown and painted.
void ShowBackdrop();

#endif
