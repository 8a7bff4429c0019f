// Asking the lockdown client for the admin logon: on every fifth tap on an
// empty place of the desktop, or at once from the "Unlock" item.
#ifndef ADMIN_LOGON_H
#define ADMIN_LOGON_H

#include <windows.h>

void CountAdminTap();
void ResetAdminTaps();
void UnlockItemTap(HWND mainWindow);

#endif
