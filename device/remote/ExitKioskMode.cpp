#include "Farctl.h"

#include "KioskMessages.h"

// Sets the client's exit event; without a running client the event made
// here goes again with its handle and nothing happens.
FARCTL_EXPORT ExitKioskMode(DWORD, BYTE *input, DWORD *, BYTE **, IRAPIStream *)
{
    HANDLE exitEvent = CreateEventW(nullptr, TRUE, FALSE, EXIT_EVENT_NAME);
    if (exitEvent) {
        SetEvent(exitEvent);
        Sleep(10);
        CloseHandle(exitEvent);
    }
    return EndBlockCall(input);
}
