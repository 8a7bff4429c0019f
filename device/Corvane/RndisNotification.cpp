// The registration that makes the system set MV_RNDIS_FN_EVENT when an RNDIS
// link to a PC is found; made once and kept by the system across runs.
#include "Client.h"

#include "ClientRules.h"

#include <stdio.h>

#include <vector>

static bool IsRegistered(HANDLE notification, const WCHAR *application)
{
    DWORD needed = 0;
    CeGetUserNotification(notification, 0, &needed, nullptr);
    if (needed < sizeof(CE_NOTIFICATION_INFO_HEADER))
        return false;
    std::vector<BYTE> buffer(needed);
    if (!CeGetUserNotification(notification, needed, &needed, buffer.data()))
        return false;
    const auto *header = reinterpret_cast<const CE_NOTIFICATION_INFO_HEADER *>(buffer.data());
    return header->pcent && header->pcent->lpszApplication &&
           Text16EqualNoCase(header->pcent->lpszApplication, application);
}

INT32 RegisterRndisNotification()
{
    WCHAR application[128];
    swprintf(application, 128, L"%ls%ls", NAMED_EVENT_PREFIX, RNDIS_EVENT_NAME);
    DWORD count = 0;
    if (!CeGetUserNotificationHandles(nullptr, 0, &count))
        return 0;
    std::vector<HANDLE> handles(count);
    if (count && !CeGetUserNotificationHandles(handles.data(), count, &count))
        return 0;
    for (HANDLE notification : handles)
        if (IsRegistered(notification, application))
            return 1;
    CE_NOTIFICATION_TRIGGER trigger = {};
    trigger.dwSize = 52;
    trigger.dwType = CNT_EVENT;
    trigger.dwEvent = NOTIFICATION_EVENT_RNDIS_FN_DETECTED;
    trigger.lpszApplication = application;
    CeSetUserNotificationEx(nullptr, &trigger, nullptr);
    return 1;
}
