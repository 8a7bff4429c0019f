// The installation launcher: hands an installation description that lies
// beside it to the application manager, found through its App Paths entry,
// and ends at once without waiting. Start and end, top to bottom; the exit
// code is 0 on every path.
#include <windows.h>

#include <stdio.h>

#include "LaunchCommand.h"

static const char kManagerKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAppMgr.exe";

// The manager's path from the key's default value. An unreadable value
// leaves it empty (the start then fails); false when it does not fit.
static bool ReadManagerPath(HKEY key, char *path, size_t capacity)
{
    DWORD size = static_cast<DWORD>(capacity);
    LONG result = RegQueryValueExA(key, nullptr, nullptr, nullptr,
                                   reinterpret_cast<BYTE *>(path), &size);
    if (result == ERROR_MORE_DATA)
        return false;
    if (result != ERROR_SUCCESS) {
        path[0] = 0;
        return true;
    }
    return TerminateRegistryText(path, capacity, size);
}

static void StartManager(char *commandLine)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                       nullptr, &startup, &info)) {
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
}

int main(int argc, char **argv)
{
    // An empty argument names no description, only the launcher's folder.
    if (argc >= 2 && argv[1][0] == 0) {
        fputs("usage: cablaunch DESCRIPTION\n"
              "  hands the installation description DESCRIPTION, beside cablaunch.exe,\n"
              "  to the application manager\n",
              stderr);
        return 0;
    }
    char managerPath[kLaunchTextCapacity] = {};
    char descriptionPath[kLaunchTextCapacity] = {};
    char commandLine[kLaunchTextCapacity] = {};

    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kManagerKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return 0;
    bool managerFits = ReadManagerPath(key, managerPath, sizeof managerPath);
    RegCloseKey(key);

    char launcherPath[kLaunchTextCapacity] = {};
    DWORD length = GetModuleFileNameA(nullptr, launcherPath, sizeof launcherPath);
    if (argc < 2 || !managerFits || length == 0 || length >= sizeof launcherPath)
        return 0;
    if (!DescriptionPath(launcherPath, argv[1], descriptionPath, sizeof descriptionPath) ||
        !LaunchCommandLine(managerPath, descriptionPath, commandLine, sizeof commandLine))
        return 0;
    StartManager(commandLine);
    return 0;
}
