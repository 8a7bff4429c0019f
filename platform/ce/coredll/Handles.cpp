// CloseHandle closes any handle on the device, the layer's own too: message
// queues and "UIO1:" are forgotten as they close.
#define CE_LAYER_IMPLEMENTATION
#include "NdisUio.h"
#include "QueueTable.h"

#include <ce/mapped.h>

extern "C" BOOL WINAPI CeCloseHandle(HANDLE h)
{
    if (RemoveOpenQueue(h))
        return TRUE;
    ForgetUioHandle(h);
    return CloseHandle(h);
}
