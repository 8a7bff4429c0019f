// Finding the icon of an application for the icon list.
#ifndef APP_ICON_H
#define APP_ICON_H

#include <windows.h>
#include <commctrl.h>

#include "DeviceSettings.h"

// Adds exactly one image for the application: its custom icon, the icon
// of its program file, the shell's icon for it, or the default icon.
void AddAppIcon(HIMAGELIST images, const AppEntry &app);

#endif
