// Started on the device over the link: ends the kiosk desktop that a client
// ended by the pre-update module leaves running, with the steps of the
// client's own exit (the taskbar shown and enabled again, the desktop's
// window closed), then writes the file the PC waits for.
//
//   EndKioskDesktop DONEFILE
#include "ClientSession.h"
#include "KioskMessages.h"

#include <stdio.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return 2;
    if (HWND taskbar = FindWindowW(L"HHTaskBar", nullptr)) {
        EnableWindow(taskbar, TRUE);
        ShowWindow(taskbar, SW_SHOW);
    }
    if (HWND desktop = FindWindowW(DESKTOP_WINDOW_CLASS, nullptr)) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(desktop, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    }
    // One that did not take the close is ended.
    EndPrograms(L"Vistrel.exe");
    FILE* done = _wfopen(argv[1], L"w");
    if (done)
        fclose(done);
    return 0;
}
