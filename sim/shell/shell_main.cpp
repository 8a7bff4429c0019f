// The device's shell stand-in. "shell32.exe /start" starts the shell and
// returns once its windows exist; "shell32.exe" is the shell itself.
#include "shell.h"

static void SignalReady()
{
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, SHELL_READY_EVENT);
    if (ready) {
        SetEvent(ready);
        CloseHandle(ready);
    }
}

// Back to front: the desktop with its soft-key bar, then the windows that
// stay on top of every program.
static bool CreateShellWindows(HINSTANCE instance)
{
    HWND today = CreateToday(instance);
    return today && CreateSoftKeyBar(instance, today) && CreateStartMenu(instance) &&
           CreateSipButton(instance) && CreateTaskbar(instance);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int)
{
    if (lstrcmpiW(commandLine, L"/start") == 0)
        return StartShellAndWait();
    if (commandLine[0] != 0 || FindWindowW(L"HHTaskBar", NULL))
        return 2;
    if (!CreateShellWindows(instance))
        return 1;
    SignalReady();
    MSG msg;
    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    FreeShellFont();
    return 0;
}
