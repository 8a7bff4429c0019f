// The registration that makes the system set MV_RNDIS_FN_EVENT when an RNDIS
// link to a PC is found; made once and kept by the system across runs.
#include "Client.h"

#include "ClientRules.h"
#include "Helper.h"

#include <stdio.h>

INT32 RegisterRndisNotification()
{
    WCHAR application[128];
    swprintf(application, 128, L"%ls%ls", NAMED_EVENT_PREFIX, RNDIS_EVENT_NAME);
    HANDLE registered = nullptr;
    if (!FindUserNotification(application, &registered))
        return 0;
    if (registered)
        return 1;
    CE_NOTIFICATION_TRIGGER trigger = {};
    trigger.dwSize = 52;
    trigger.dwType = CNT_EVENT;
    trigger.dwEvent = NOTIFICATION_EVENT_RNDIS_FN_DETECTED;
    trigger.lpszApplication = application;
    CeSetUserNotificationEx(nullptr, &trigger, nullptr);
    return 1;
}
