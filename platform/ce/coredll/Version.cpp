// The OS version is the simulated device's, settable by the device control
// command, so that every version-dependent path can be taken.
#define CE_LAYER_IMPLEMENTATION
#include "SimState.h"

#include <ce/kernel.h>
#include <ce/mapped.h>

extern "C" BOOL WINAPI CeGetVersionEx(LPOSVERSIONINFOW info)
{
    if (!info || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFOW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    simstate::OsVersion version = simstate::GetOsVersion();
    info->dwMajorVersion = version.major;
    info->dwMinorVersion = version.minor;
    info->dwBuildNumber = 0;
    info->dwPlatformId = VER_PLATFORM_WIN32_CE;
    info->szCSDVersion[0] = 0;
    return TRUE;
}
