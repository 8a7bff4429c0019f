// User notifications: registrations that make the system set a named event or
// start a program when a system event happens. The stand-in coredll.dll keeps
// them in the simulated device state; the device control command fires them.
#ifndef CE_NOTIFY_H
#define CE_NOTIFY_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

// Trigger types. Only event triggers are simulated.
#define CNT_EVENT  1
#define CNT_TIME   2
#define CNT_PERIOD 3
#define CNT_CLASSICTIME 4

// System events.
#define NOTIFICATION_EVENT_NONE               0
#define NOTIFICATION_EVENT_TIME_CHANGE        1
#define NOTIFICATION_EVENT_SYNC_END           2
#define NOTIFICATION_EVENT_ON_AC_POWER        3
#define NOTIFICATION_EVENT_OFF_AC_POWER       4
#define NOTIFICATION_EVENT_NET_CONNECT        5
#define NOTIFICATION_EVENT_NET_DISCONNECT     6
#define NOTIFICATION_EVENT_DEVICE_CHANGE      7
#define NOTIFICATION_EVENT_IR_DISCOVERED      8
#define NOTIFICATION_EVENT_RS232_DETECTED     9
#define NOTIFICATION_EVENT_RESTORE_END        10
#define NOTIFICATION_EVENT_WAKEUP             11
#define NOTIFICATION_EVENT_TZ_CHANGE          12
#define NOTIFICATION_EVENT_MACHINE_NAME_CHANGE 13
#define NOTIFICATION_EVENT_RNDIS_FN_DETECTED  14
#define NOTIFICATION_EVENT_INTERNET_PROXY_CHANGE 15

// An application string of this form names an event to set instead of a
// program to start.
#define NAMED_EVENT_PREFIX L"\\\\.\\Notifications\\NamedEvents\\"

typedef struct UserNotificationTrigger {
    DWORD dwSize;
    DWORD dwType;
    DWORD dwEvent;
    WCHAR *lpszApplication;
    WCHAR *lpszArguments;
    SYSTEMTIME stStartTime;
    SYSTEMTIME stEndTime;
} CE_NOTIFICATION_TRIGGER, *PCE_NOTIFICATION_TRIGGER;

// What the user sees when a notification fires; never shown on the simulated device.
typedef struct UserNotification {
    DWORD ActionFlags;
    WCHAR *pwszDialogTitle;
    WCHAR *pwszDialogText;
    WCHAR *pwszSound;
    DWORD nMaxSound;
    DWORD dwReserved;
} CE_USER_NOTIFICATION, *PCE_USER_NOTIFICATION;

// CeGetUserNotification fills a buffer with this header, followed by the
// records and texts it points to.
typedef struct UserNotificationInfoHeader {
    HANDLE hNotification;
    DWORD dwStatus;
    CE_NOTIFICATION_TRIGGER *pcent;
    CE_USER_NOTIFICATION *pceun;
} CE_NOTIFICATION_INFO_HEADER, *PCE_NOTIFICATION_INFO_HEADER;

HANDLE WINAPI CeSetUserNotificationEx(HANDLE notification, CE_NOTIFICATION_TRIGGER *trigger,
                                      CE_USER_NOTIFICATION *userNotification);
BOOL WINAPI CeClearUserNotification(HANDLE notification);
BOOL WINAPI CeGetUserNotificationHandles(HANDLE *handles, DWORD capacity, LPDWORD needed);
BOOL WINAPI CeGetUserNotification(HANDLE notification, DWORD bufferSize, LPDWORD bytesNeeded,
                                  LPBYTE buffer);
BOOL WINAPI CeRunAppAtEvent(const WCHAR *application, LONG event);

#ifdef __cplusplus
}
#endif

#endif
