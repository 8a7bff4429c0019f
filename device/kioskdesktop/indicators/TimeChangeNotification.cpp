#include <ce/ce.h>

#include "TimeChangeNotification.h"

#include <vector>

namespace {

WCHAR s_Application[] = NAMED_EVENT_PREFIX TIMECHANGE_EVENT_NAME;

bool IsOurNotification(HANDLE notification)
{
    DWORD needed = 0;
    CeGetUserNotification(notification, 0, &needed, nullptr);
    if (needed < sizeof(CE_NOTIFICATION_INFO_HEADER))
        return false;
    std::vector<BYTE> buffer(needed);
    if (!CeGetUserNotification(notification, needed, &needed, buffer.data()))
        return false;
    const CE_NOTIFICATION_INFO_HEADER* info =
        reinterpret_cast<const CE_NOTIFICATION_INFO_HEADER*>(buffer.data());
    return info->pcent && info->pcent->lpszApplication
        && lstrcmpiW(info->pcent->lpszApplication, s_Application) == 0;
}

// Clears the first registration of ours; false when the list cannot be read.
bool ClearEarlierRegistration()
{
    DWORD count = 0;
    if (!CeGetUserNotificationHandles(nullptr, 0, &count))
        return false;
    if (count == 0)
        return true;
    std::vector<HANDLE> handles(count);
    if (!CeGetUserNotificationHandles(handles.data(), count, &count))
        return false;
    for (DWORD i = 0; i < count && i < handles.size(); ++i) {
        if (IsOurNotification(handles[i])) {
            CeClearUserNotification(handles[i]);
            break;
        }
    }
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
