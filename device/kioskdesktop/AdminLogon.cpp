#include "AdminLogon.h"

#include "AdminTaps.h"
#include "DesktopMessages.h"

static int g_AdminTapCount;

// The client's monitor thread waits on this event; without a client it
// dies with the handle and nothing happens.
static void RequestAdminLogon()
{
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, ADMINLOGON_EVENT_NAME);
    if (!event)
        return;
    SetEvent(event);
    CloseHandle(event);
}

void CountAdminTap()
{
    if (CountTapReachesLogon(g_AdminTapCount))
        RequestAdminLogon();
}

void ResetAdminTaps()
{
    g_AdminTapCount = 0;
}

void UnlockItemTap(HWND)
{
    RequestAdminLogon();
}
