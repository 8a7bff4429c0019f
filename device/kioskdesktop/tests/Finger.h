// A person's finger on the device's screen, driven from another program:
// the finger comes to a point first, then presses and lifts there.
#ifndef FINGER_H
#define FINGER_H

#include <windows.h>

// Moves the pointer to the screen point and waits until it lies there.
void MoveFinger(POINT at);
// Moves there, then presses and lifts.
void TapAt(POINT at);
// Taps the control in its middle once it lies under the finger, enabled,
// in the window with the focus; false when it has no place on the screen.
bool TapControlInFront(HWND control);

#endif
