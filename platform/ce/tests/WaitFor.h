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

// The condition held for ten polls in a row, within ms.
template <typename Cond>
bool HeldSteadily(Cond cond, DWORD ms)
{
    int held = 0;
    return WaitFor([&] {
        held = cond() ? held + 1 : 0;
        return held >= 10;
    }, ms);
}

// The window can take input now: shown, enabled, and its thread serves
// messages (one sent to it is answered). A window is found as soon as it
// is made, before its program has shown it and serves its queue; what is
// given to it before then is taken up late.
inline bool TakesInput(HWND window)
{
    DWORD_PTR unused = 0;
    return IsWindowVisible(window) && IsWindowEnabled(window) &&
           SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &unused);
}

// The window is in front and its own thread has taken up the activation:
// the focus is on it or on one of its controls. The system reports a window
// in front as soon as it is asked to; keys and taps go to the focus, which
// that thread moves only once it gets to the activation.
inline bool HoldsTheFocus(HWND window)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return window && GetForegroundWindow() == window &&
           GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
           info.hwndActive == window && info.hwndFocus &&
           (info.hwndFocus == window || IsChild(window, info.hwndFocus));
}

#endif
