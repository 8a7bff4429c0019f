// A helper process for the power-notification test: registers a queue for
// power notifications, sets the event MV_HELPER_READY, waits for one message
// and writes "message percent flag acline" to MV_HELPER_OUT.
#include "HelperIo.h"

#include <ce/ce.h>

#include <stdio.h>

int main()
{
    MSGQUEUEOPTIONS options = {sizeof options, MSGQUEUE_NOPRECOMMIT, 32, 4096, TRUE};
    HANDLE queue = CreateMsgQueue(nullptr, &options);
    HANDLE request = queue ? RequestPowerNotifications(queue, PBT_POWERINFOCHANGE) : nullptr;
    if (!request || !SetNamed(Env(L"MV_HELPER_READY")))
        return 2;
    BYTE buffer[44];
    DWORD size = 0, flags = 0;
    int result = 3;
    if (WaitForSingleObject(queue, kHelperWaitMs) == WAIT_OBJECT_0 &&
        ReadMsgQueue(queue, buffer, sizeof buffer, &size, 0, &flags)) {
        auto *header = reinterpret_cast<POWER_BROADCAST *>(buffer);
        auto *info = reinterpret_cast<POWER_BROADCAST_POWER_INFO *>(buffer +
                                                                    POWER_BROADCAST_HEADER_SIZE);
        wchar_t text[64];
        swprintf(text, 64, L"%u %u %u %u", static_cast<unsigned>(header->Message),
                 info->bBatteryLifePercent, info->bBatteryFlag, info->bACLineStatus);
        result = WriteOut(text) ? 0 : 1;
    }
    StopPowerNotifications(request);
    CloseMsgQueue(queue);
    return result;
}
