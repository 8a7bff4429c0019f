#include <ce/ce.h>

#include "IndicatorSlots.h"
#include "IndicatorThreads.h"

#include "IndicatorResources.h"
#include "core/BatteryLevel.h"

#include <stddef.h>

HANDLE g_hPowerQueue;
HANDLE g_hPowerNotify;

namespace {

// The largest message the desktop asks for when it makes the queue. Any
// program can make it first, with larger messages, and write to it.
const DWORD PowerQueueMaxMessage = 4096;

// The largest message of the queue actually opened, as its creator made
// it; 0 when the queue cannot tell.
DWORD LargestMessageOf(HANDLE queue)
{
    MSGQUEUEINFO info = {};
    info.dwSize = sizeof info;
    return GetMsgQueueInfo(queue, &info) ? info.cbMaxMessage : 0;
}

// The icon a power message asks for, or 0 when it is of another kind.
int IconForPowerMessage(const BYTE* message, DWORD size, int* levelId)
{
    POWER_BROADCAST header;
    POWER_BROADCAST_POWER_INFO info;
    if (size < POWER_BROADCAST_HEADER_SIZE + sizeof info)
        return 0;
    memcpy(&header, message, POWER_BROADCAST_HEADER_SIZE);
    if (header.Message != PBT_POWERINFOCHANGE)
        return 0;
    memcpy(&info, message + POWER_BROADCAST_HEADER_SIZE, sizeof info);
    return BatteryIconId(info.bACLineStatus == AC_LINE_ONLINE, info.bBatteryLifePercent, levelId);
}

}

void OpenPowerQueue()
{
    MSGQUEUEOPTIONS options = {};
    options.dwSize = 20;
    options.dwFlags = MSGQUEUE_NOPRECOMMIT;
    options.dwMaxMessages = 32;
    options.cbMaxMessage = PowerQueueMaxMessage;
    options.bReadAccess = TRUE;
    g_hPowerQueue = CreateMsgQueue(L"MVPowerNotificationMsgQueue", &options);
    if (g_hPowerQueue)
        g_hPowerNotify = RequestPowerNotifications(g_hPowerQueue, PBT_POWERINFOCHANGE);
}

void ClosePowerQueue()
{
    if (g_hPowerNotify) {
        StopPowerNotifications(g_hPowerNotify);
        g_hPowerNotify = nullptr;
    }
    if (g_hPowerQueue) {
        CloseMsgQueue(g_hPowerQueue);
        g_hPowerQueue = nullptr;
    }
}

// Every read takes a buffer of the queue's largest message, so that each
// message leaves the queue as it is read: one left unread would keep the
// queue signalled, and the thread awake, for ever. A queue that cannot be
// read so is not watched.
DWORD WINAPI BatteryThread(LPVOID param)
{
    Indicator* slot = static_cast<Indicator*>(param);
    int levelId = IDI_BATTERY_FULL;
    // The stop event first: a wait that finds both signalled reports it.
    HANDLE waits[2] = {g_hIndicatorStop, g_hPowerQueue};
    DWORD capacity = g_hPowerQueue ? LargestMessageOf(g_hPowerQueue) : 0;
    BYTE* message = capacity ? static_cast<BYTE*>(LocalAlloc(LMEM_FIXED, capacity)) : nullptr;
    if (!message)
        return 0;
    while (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        // No wait: a message that another reader took must not hold the
        // thread away from the stop event.
        DWORD size = 0, flags = 0;
        if (!ReadMsgQueue(g_hPowerQueue, message, capacity, &size, 0, &flags)) {
            if (GetLastError() == ERROR_TIMEOUT)
                continue;
            break;
        }
        int iconId = IconForPowerMessage(message, size, &levelId);
        if (iconId != 0)
            SetIndicatorIcon(slot, iconId);
    }
    LocalFree(message);
    return 0;
}
