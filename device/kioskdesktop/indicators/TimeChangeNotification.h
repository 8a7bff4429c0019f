// The user notification that sets MV_TIMECHANGE_EVENT when the time changes.
#ifndef TIME_CHANGE_NOTIFICATION_H
#define TIME_CHANGE_NOTIFICATION_H

#include <windows.h>

#define TIMECHANGE_EVENT_NAME L"MV_TIMECHANGE_EVENT"

// Replaces an earlier registration of ours; 0 when the notifications cannot
// be listed (nothing is registered then).
HANDLE RegisterTimeChangeNotification();

#endif
