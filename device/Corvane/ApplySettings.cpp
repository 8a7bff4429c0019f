// The settings file turned into the client's application list, and the
// locks that follow from it: ActiveSync ended, the keyboard hook, autorun
// held.
#include "Client.h"

#include "ClientLog.h"
#include "ClientRules.h"
#include "ClientSettings.h"
#include "Helper.h"
#include "SettingsFile.h"

static bool ProgramExists(const WCHAR *path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// The settings in force change only when the file could be read.
INT32 ApplySettings()
{
    DeviceSettings loaded;
    if (LoadSettingsXml(loaded, "\\windows\\wddevice.cfg") == -1)
        return -1;
    WCHAR desktopPath[MAX_PATH] = {};
    const WCHAR *folderEnd = PathFileName(g_szClientPath);
    CopyText16(desktopPath, static_cast<size_t>(folderEnd - g_szClientPath) + 1, g_szClientPath);
    size_t folderLength = wcslen(desktopPath);
    CopyText16(desktopPath + folderLength, MAX_PATH - folderLength, L"Vistrel.exe");
    AddImpliedApplications(loaded, desktopPath, ProgramExists(L"\\windows\\cprog.exe"),
                           ProgramExists(L"\\windows\\rnaapp.exe"));
    ReplaceSettings(loaded);
    return 0;
}

void StartKeyboardFilter()
{
    if (!g_DeviceSettings.Keypad.DisableKeypad || g_hKeyboardHook)
        return;
    g_hKeyboardHook = InstallKeyboardHook();
    ClientLog(g_hKeyboardHook ? "Disabling Keyboard [M1]\n" : "Disabling Keyboard [M2]\n");
}

void EnableLockdownFeatures()
{
    if (g_DeviceSettings.Misc.DisableActiveSync) {
        ScanProcesses();
        ClientLog("Disabled ActiveSync\n");
    }
    StartKeyboardFilter();
    if (g_DeviceSettings.Misc.DisableAutorun) {
        BlockAutorun(1);
        ClientLog("Disabled Autorun\n");
    }
}
