#include "shell.h"

// A device has one shell: when its taskbar exists already, there is nothing
// to start. Otherwise the shell starts as a process of its own, and this one
// reports whether its windows came up in time.
int StartShellAndWait()
{
    if (FindWindowW(L"HHTaskBar", NULL))
        return 0;
    HANDLE ready = CreateEventW(NULL, TRUE, FALSE, SHELL_READY_EVENT);
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(NULL, path, MAX_PATH);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!ready || length == 0 || length >= MAX_PATH ||
        !CreateProcessW(path, NULL, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process)) {
        if (ready)
            CloseHandle(ready);
        return 1;
    }
    HANDLE either[2] = {ready, process.hProcess};
    DWORD woken = WaitForMultipleObjects(2, either, FALSE, 30000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(ready);
    return woken == WAIT_OBJECT_0 ? 0 : 1;
}
