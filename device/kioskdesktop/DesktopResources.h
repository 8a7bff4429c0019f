// Resource ids of the kiosk desktop's window and icon list. Plain defines:
// the resource compiler reads this file too. The indicator bar's and the
// dialogs' ids are in indicators/IndicatorResources.h; icon 101 serves both
// as the program's icon and as the task manager indicator.
#ifndef DESKTOP_RESOURCES_H
#define DESKTOP_RESOURCES_H

#include "KioskMessages.h"

#define IDS_APP_TITLE       1
#define IDS_WINDOW_CLASS    3
#define IDS_LAUNCH_ERROR    401

#define IDI_DESKTOP         101
#define IDI_UNLOCK          124   // also the About dialog's icon
#define IDI_DEFAULT_APP     132   // an application whose icon cannot be found

#define IDR_MENU            102   // never shown; it names IDM_EXITKIOSK
#define IDD_ABOUT           103
#define IDR_ACCELERATORS    3

// Command ids; IDM_EXITKIOSK (KioskMessages.h) is the one the lockdown
// client also answers.
#define IDM_ABOUT           40003

#endif
