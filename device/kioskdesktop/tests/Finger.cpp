#include "Finger.h"

#include "ListFromOutside.h"
#include "WaitFor.h"

#include <stdlib.h>

// Moves the pointer to the screen point and waits until it lies there.
static void MoveFinger(POINT at)
{
    INPUT move = {};
    move.type = INPUT_MOUSE;
    move.mi.dx = MulDiv(at.x, 65536, GetSystemMetrics(SM_CXSCREEN));
    move.mi.dy = MulDiv(at.y, 65536, GetSystemMetrics(SM_CYSCREEN));
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &move, sizeof move);
    WaitFor([&] {
        POINT cursor;
        return GetCursorPos(&cursor) && abs(cursor.x - at.x) <= 1 && abs(cursor.y - at.y) <= 1;
    }, 2000);
}

// A window being brought to the front may still lie over the target, and
// its thread takes up the activation late.
bool TapWhenUnderFinger(HWND window, POINT at)
{
    MoveFinger(at);
    const bool ready = WaitFor([&] {
        return WindowFromPoint(at) == window && IsWindowEnabled(window) &&
               HoldsTheFocus(GetAncestor(window, GA_ROOT));
    }, 5000);
    ClickAt(at);
    return ready;
}

bool TapControlInFront(HWND control)
{
    RECT r;
    if (!GetWindowRect(control, &r))
        return false;
    TapWhenUnderFinger(control, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    return true;
}
