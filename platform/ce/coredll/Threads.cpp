// Thread priorities: the device has eight levels, 0 (time critical) to 7
// (idle); the desktop counts from -15 to 15 with 0 normal.
#define CE_LAYER_IMPLEMENTATION
#include <ce/mapped.h>

namespace {

// Indexed by the device level. Above-idle has no desktop level of its own.
const int kDesktopPriority[] = {15, 2, 1, 0, -1, -2, -2, -15};
const int kDeviceLevels = sizeof kDesktopPriority / sizeof kDesktopPriority[0];

}  // namespace

extern "C" BOOL WINAPI CeSetThreadPriority(HANDLE thread, int priority)
{
    if (priority < 0 || priority >= kDeviceLevels) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return SetThreadPriority(thread, kDesktopPriority[priority]);
}

extern "C" int WINAPI CeGetThreadPriority(HANDLE thread)
{
    int desktop = GetThreadPriority(thread);
    if (desktop == THREAD_PRIORITY_ERROR_RETURN)
        return desktop;
    for (int level = 0; level < kDeviceLevels; level++)
        if (kDesktopPriority[level] == desktop)
            return level;
    return 3;  // a desktop level between the device's: normal
}
