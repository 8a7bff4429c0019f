#include <ce/ce.h>

#include "IndicatorSlots.h"
#include "IndicatorThreads.h"

#include "IndicatorResources.h"
#include "core/BatteryLevel.h"

#include <stddef.h>

HANDLE g_hPowerQueue;
HANDLE g_hPowerNotify;

namespace {

// The queue's largest message. Any program can write to the queue, so a
// read takes a buffer of this size: a message that did not fit would stay
// at the queue's head, and the queue signalled, for ever.
const DWORD PowerQueueMaxMessage = 4096;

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

DWORD WINAPI BatteryThread(LPVOID param)
{
    Indicator* slot = static_cast<Indicator*>(param);
    int levelId = IDI_BATTERY_FULL;
    // The stop event first: a wait that finds both signalled reports it.
    HANDLE waits[2] = {g_hIndicatorStop, g_hPowerQueue};
    if (!g_hPowerQueue)
        return 0;
    BYTE message[PowerQueueMaxMessage];
    while (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        // No wait: a message that another reader took must not hold the
        // thread away from the stop event.
        DWORD size = 0, flags = 0;
        if (!ReadMsgQueue(g_hPowerQueue, message, sizeof message, &size, 0, &flags))
            continue;
        int iconId = IconForPowerMessage(message, size, &levelId);
        if (iconId != 0)
            SetIndicatorIcon(slot, iconId);
    }
    return 0;
}
