// What crosses between the kiosk desktop and the other device programs
// (KioskMessages.h), and the desktop's own message to itself.
#ifndef DESKTOP_MESSAGES_H
#define DESKTOP_MESSAGES_H

#include "KioskMessages.h"

// To the desktop's own window: launch application wParam.
#define WM_LAUNCHAPP        (WM_USER + 1)

#endif
