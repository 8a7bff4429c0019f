#include "Mvupd.h"

#include "KioskMessages.h"

void PostReloadMessage()
{
    HWND client = FindWindow(CLIENT_WINDOW_NAME, CLIENT_WINDOW_NAME);
    if (client)
        PostMessage(client, WM_RELOADSETTINGS, 0, 0);
}
