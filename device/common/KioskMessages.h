// What crosses between the lockdown client, the kiosk desktop and the
// device tools: window messages, window names and named events. Plain
// defines: the resource compiler may read this file too.
#ifndef KIOSKMESSAGES_H
#define KIOSKMESSAGES_H

#include <windows.h>

// Reload the settings file; no parameters. Posted to the client by the
// settings tool, by the client to the desktop, and by the desktop to itself.
#define WM_RELOADSETTINGS   (WM_USER + 1000)

// WM_COMMAND id: a second start of the client sends it to the running one,
// which leaves kiosk mode; the monitor thread posts it at its end.
#define IDM_EXITKIOSK       40004

// The client's window: class and title are both this name.
#define CLIENT_WINDOW_NAME          L"MarivantClient"
// The desktop's window, found by its class alone.
#define DESKTOP_WINDOW_CLASS        L"VISTREL"
// Registered message posted by the desktop to the client once its window exists.
#define KIOSKDESKTOP_STARTED_NAME   L"KIOSKDESKTOP_STARTED"

// Named events, manual reset, initially clear; every program opens one by
// creating it under the same name.
#define EXIT_EVENT_NAME             L"MV_EXIT_EVENT"
#define ADMINLOGON_EVENT_NAME       L"MV_ADMINLOGON_EVENT"
#define RNDIS_EVENT_NAME            L"MV_RNDIS_FN_EVENT"
#define SWITCH_EVENT_NAME           L"MV_SWITCH_EVENT"
#define WAKEUP_EVENT_NAME           L"MV_WAKEUP_EVENT"
#define WINDOW_CHANGE_EVENT_NAME    L"MV_WINDOW_CHANGE_EVENT"

#endif
