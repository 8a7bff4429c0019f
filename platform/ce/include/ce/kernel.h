// Device-only kernel and window-manager calls that the stand-in coredll.dll
// exports: the HAL reboot, the shell's hot-key release, the stylus
// calibration, and the constants whose values are the device's own.
#ifndef CE_KERNEL_H
#define CE_KERNEL_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#define IOCTL_HAL_REBOOT 0x0101003C

// Recorded in the simulated device state for IOCTL_HAL_REBOOT; other codes fail.
BOOL WINAPI KernelIoControl(DWORD ioControlCode, LPVOID inBuffer, DWORD inSize, LPVOID outBuffer,
                            DWORD outSize, LPDWORD bytesReturned);

// Hot keys that fire when the key is released.
#define MOD_KEYUP 0x1000

// Frees a key from the hot-key registration that holds it. Fetched by name.
typedef BOOL (WINAPI *UnregisterFunc1Proc)(UINT modifiers, UINT virtualKey);
// Runs the stylus calibration screen. Fetched by name.
typedef BOOL (WINAPI *TouchCalibrateProc)(void);
// SetSystemPowerState fetched by name.
typedef DWORD (WINAPI *SetSystemPowerStateProc)(LPCWSTR stateName, DWORD state, DWORD options);
// aygshell's ExitWindowsEx fetched by name.
typedef BOOL (WINAPI *ExitWindowsExProc)(UINT flags, DWORD reserved);

// A process snapshot without the heap lists.
#define TH32CS_SNAPNOHEAPS 0x40000000

BOOL WINAPI CloseToolhelp32Snapshot(HANDLE snapshot);

// Loads a device-independent bitmap from a file.
HBITMAP WINAPI SHLoadDIBitmap(LPCWSTR fileName);

#define VER_PLATFORM_WIN32_CE 3

#ifdef __cplusplus
}
#endif

#endif
