#include <ce/ce.h>

#include "Helper.h"
#include "TimeChangeNotification.h"

namespace {

WCHAR s_Application[] = NAMED_EVENT_PREFIX TIMECHANGE_EVENT_NAME;

// Clears the first registration of ours; false when the list cannot be read.
bool ClearEarlierRegistration()
{
    HANDLE earlier = nullptr;
    if (!FindUserNotification(s_Application, &earlier))
        return false;
    if (earlier)
        CeClearUserNotification(earlier);
    return true;
}

}

HANDLE RegisterTimeChangeNotification()
{
    if (!ClearEarlierRegistration())
        return nullptr;
    CE_NOTIFICATION_TRIGGER trigger = {};
    trigger.dwSize = sizeof trigger;
    trigger.dwType = CNT_EVENT;
    trigger.dwEvent = NOTIFICATION_EVENT_TIME_CHANGE;
    trigger.lpszApplication = s_Application;
    return CeSetUserNotificationEx(nullptr, &trigger, nullptr);
}
