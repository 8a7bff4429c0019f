#include "ClientSettings.h"

#include "AdminCode.h"
#include "Client.h"

static SRWLOCK g_SettingsLock = SRWLOCK_INIT;
static KeyFilter g_KeyFilter;

void ReplaceSettings(const DeviceSettings &loaded)
{
    KeyFilter filter = MakeKeyFilter(loaded);
    AcquireSRWLockExclusive(&g_SettingsLock);
    g_DeviceSettings = loaded;
    g_KeyFilter = filter;
    g_nAppCount = static_cast<LONG>(g_DeviceSettings.Main.Applications.size());
    ReleaseSRWLockExclusive(&g_SettingsLock);
}

DeviceSettings CopySettings()
{
    AcquireSRWLockShared(&g_SettingsLock);
    DeviceSettings copy(g_DeviceSettings);
    ReleaseSRWLockShared(&g_SettingsLock);
    return copy;
}

KeyFilter CopyKeyFilter()
{
    AcquireSRWLockShared(&g_SettingsLock);
    KeyFilter copy = g_KeyFilter;
    ReleaseSRWLockShared(&g_SettingsLock);
    return copy;
}

int32_t CheckAdminCodeNow(const wchar16 *code)
{
    AcquireSRWLockShared(&g_SettingsLock);
    int32_t match = CheckAdminCode(code);
    ReleaseSRWLockShared(&g_SettingsLock);
    return match;
}

bool LogFileInForce(char (&path)[MAX_PATH])
{
    AcquireSRWLockShared(&g_SettingsLock);
    bool on = g_DeviceSettings.Log.EnableLogging != 0;
    if (on)
        Text16ToAnsi(path, g_DeviceSettings.Log.LogFileName);
    ReleaseSRWLockShared(&g_SettingsLock);
    return on;
}
