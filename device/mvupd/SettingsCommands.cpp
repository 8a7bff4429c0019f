// The commands that change the settings file: load it, change one field,
// write the whole record back, and tell the client to reload.
#include "Mvupd.h"

#include "AdminCode.h"
#include "KeyArgument.h"
#include "KeySettings.h"
#include "SettingsFile.h"

#include <stdio.h>

namespace {

const char kSettingsPath[] = "\\windows\\wddevice.cfg";
// The longest admin code, as the client's entry fields take it.
const size_t kMaxCodeLength = 32;

// Loads the settings file for a change. A missing file leaves the defaults,
// which the save then writes with the change. A file that exists but cannot
// be read or parsed, or that is not a settings file, is left alone: saving
// the defaults over it would lose what it holds.
bool LoadSettingsForChange()
{
    return LoadSettingsXmlToRewrite(g_DeviceSettings, kSettingsPath) >= 0;
}

// A save that failed is no change: the client is not told, and the exit
// code says so.
int SaveAndReload()
{
    if (SaveSettingsXml(g_DeviceSettings, kSettingsPath) != 0)
        return -1;
    PostReloadMessage();
    return 0;
}

}  // namespace

int ChangePasswordCommand(const WCHAR *oldCode, const WCHAR *newCode)
{
    if (wcslen(newCode) > kMaxCodeLength || !IsAllDigits(newCode)) {
        // A code the logon keypad cannot type would lock the kiosk for good.
        fputs("The new admin code is refused: the device's logon keypad types only the digits "
              "0 to 9, at most 32 of them.\n",
              stderr);
        return -1;
    }
    if (wcslen(oldCode) > kMaxCodeLength)
        return -1;
    if (!LoadSettingsForChange() || CheckAdminCode(oldCode) != 1)
        return -1;
    char hashText[16];
    snprintf(hashText, sizeof hashText, "%u", static_cast<unsigned>(HashAdminCode(newCode)));
    AnsiToText16(g_DeviceSettings.Admin.AdminCode, hashText);
    return SaveAndReload();
}

// Any other word writes the file back unchanged and still asks for a reload.
int PhoneCommand(const WCHAR *word)
{
    if (!LoadSettingsForChange())
        return -1;
    if (_wcsicmp(word, L"disable") == 0)
        g_DeviceSettings.Phone.Enable = 0;
    else if (_wcsicmp(word, L"enable") == 0)
        g_DeviceSettings.Phone.Enable = 1;
    return SaveAndReload();
}

// A run that changes nothing writes nothing and posts nothing.
int EnableKeyCommand(const WCHAR *keyText)
{
    int32_t key = 0;
    if (!ReadKeyArgument(keyText, key))
        return 0;
    if (!LoadSettingsForChange())
        return -1;
    return EnableKey(g_DeviceSettings, key) ? SaveAndReload() : 0;
}

int DisableKeyCommand(const WCHAR *keyText)
{
    int32_t key = 0;
    if (!ReadKeyArgument(keyText, key))
        return 0;
    if (!LoadSettingsForChange())
        return -1;
    return DisableKey(g_DeviceSettings, key) ? SaveAndReload() : 0;
}
