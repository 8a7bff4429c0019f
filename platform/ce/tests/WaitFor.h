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

// The window that seen() (GetForegroundWindow, GetActiveWindow) gave ten
// polls in a row, for a program's own activation settles late under Wine;
// with wanted, only that window counts. The last one seen when ms ran out
// first.
template <typename Seen>
HWND Steady(Seen seen, DWORD ms, HWND wanted = nullptr)
{
    HWND last = nullptr;
    int same = 0;
    WaitFor([&] {
        HWND now = seen();
        same = now == last && (!wanted || now == wanted) ? same + 1 : 0;
        last = now;
        return same >= 10;
    }, ms);
    return last;
}

inline HWND SteadyForeground(DWORD ms = 3000, HWND wanted = nullptr)
{
    return Steady(GetForegroundWindow, ms, wanted);
}

#endif
