#include "Client.h"

const WCHAR CleanExitMarker[] = L"\\windows\\mvcleanexit.txt";

HINSTANCE g_hInstance;
WCHAR g_szClientPath[MAX_PATH];
BOOL g_bStartupSwitch;
BOOL g_bInstallContinue;
HWND g_hMainWnd;
HWND g_hTaskbarWnd;
RECT g_WorkRect;
HWND g_hBackdropDlg;
volatile HWND g_hAppHWnd;
DWORD g_AppPid;
volatile LONG g_bLaunchInProgress;
volatile LONG g_bRelaunchAsked;
volatile LONG g_bLeavingKiosk;
BOOL g_bFirstActivated;
volatile LONG g_nAppCount;
HANDLE g_hMonitorThread;
DWORD g_MonitorThreadId;
HANDLE g_hPhoneWatchThread;
UINT g_uKioskDesktopStartedMsg;
HANDLE g_hExitEvent, g_hAdminLogonEvent, g_hSwitchEvent, g_hRndisEvent, g_hWindowChangeEvent;
HHOOK g_hKeyboardHook;
volatile LONG g_bLogonActive;
