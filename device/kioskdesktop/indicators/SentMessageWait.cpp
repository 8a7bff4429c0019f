#include <ce/ce.h>

#include "SentMessageWait.h"

bool WaitServingSentMessages(HANDLE handle, DWORD timeoutMs)
{
    DWORD deadline = GetTickCount() + timeoutMs;
    DWORD count = handle ? 1 : 0;
    for (;;) {
        int left = static_cast<int>(deadline - GetTickCount());
        // Sent messages already seen by an earlier queue check count too.
        DWORD r = MsgWaitForMultipleObjectsEx(count, &handle, left > 0 ? left : 0, QS_SENDMESSAGE,
                                              MWMO_INPUTAVAILABLE);
        if (r == WAIT_OBJECT_0 + count) {
            MSG msg;
            PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            continue;
        }
        return count == 1 && r == WAIT_OBJECT_0;
    }
}
