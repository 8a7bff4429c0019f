// A person's finger on the device's screen, driven from another program:
// the finger comes to a point first, then presses and lifts there.
#ifndef FINGER_H
#define FINGER_H

#include <windows.h>

// Taps the point once the window lies under the finger there, enabled, in
// the window with the focus, or after 5 s all the same; false when it did
// not come to lie there.
bool TapWhenUnderFinger(HWND window, POINT at);
// Taps the control in its middle once it lies under the finger, enabled,
// in the window with the focus; false when it has no place on the screen.
bool TapControlInFront(HWND control);

#endif
