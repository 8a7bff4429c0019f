// Polling with a time-out, for tests that wait for another program (a
// window to appear, a process to end): the condition is checked every
// 20 ms while this thread's messages are served, never longer than ms.
#ifndef CE_TESTS_WAITFOR_H
#define CE_TESTS_WAITFOR_H

#include <windows.h>

template <typename Cond>
bool WaitFor(Cond cond, DWORD ms)
{
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        if (cond())
            return true;
        if (GetTickCount() - start > ms)
            return false;
        Sleep(20);
    }
}

#endif
