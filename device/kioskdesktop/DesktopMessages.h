// What crosses between the kiosk desktop, the lockdown client and the
// settings tool: window messages, registered names and named events.
#ifndef DESKTOP_MESSAGES_H
#define DESKTOP_MESSAGES_H

#include <windows.h>

// Reload the settings file; no parameters.
#define WM_RELOADSETTINGS   (WM_USER + 1000)
// To the desktop's own window: launch application wParam.
#define WM_LAUNCHAPP        (WM_USER + 1)

#define KIOSKDESKTOP_STARTED_NAME   L"KIOSKDESKTOP_STARTED"
#define CLIENT_WINDOW_NAME          L"MarivantClient"
#define ADMINLOGON_EVENT_NAME       L"MV_ADMINLOGON_EVENT"

#endif
