#include "Helper.h"

#include "LibraryFunction.h"

void RebootByOsVersion()
{
    OSVERSIONINFO version;
    GetOsVersion(&version);
    if (version.dwMajorVersion >= 5) {
        WithLibraryFunction<ExitWindowsExProc>(L"aygshell.dll", "ExitWindowsEx",
                                               [](ExitWindowsExProc exitWindows) {
                                                   exitWindows(EWX_REBOOT, 0);
                                               });
    } else if (version.dwMajorVersion == 4 && version.dwMinorVersion >= 20) {
        WithLibraryFunction<SetSystemPowerStateProc>(
            L"Coredll.dll", "SetSystemPowerState",
            [](SetSystemPowerStateProc setPowerState) {
                setPowerState(nullptr, POWER_STATE_RESET, 0);
            });
    } else {
        KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr);
    }
}
