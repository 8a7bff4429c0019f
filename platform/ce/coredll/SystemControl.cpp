// What the device would do to itself (reboot, change power state, hand a
// hot key over, calibrate the stylus) is recorded in the simulated device
// state instead; the device control command reports the records.
#include "SimState.h"

#include <ce/kernel.h>
#include <ce/power.h>

#include <stdio.h>

namespace {

std::wstring Hex(const wchar_t *format, unsigned a, unsigned b = 0)
{
    wchar_t text[64];
    swprintf(text, sizeof text / sizeof text[0], format, a, b);
    return text;
}

}  // namespace

extern "C" BOOL WINAPI KernelIoControl(DWORD ioControlCode, LPVOID inBuffer, DWORD inSize,
                                       LPVOID outBuffer, DWORD outSize, LPDWORD bytesReturned)
{
    if (ioControlCode != IOCTL_HAL_REBOOT) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    if (bytesReturned)
        *bytesReturned = 0;
    return simstate::AppendRecord(simstate::kRecordReboot, L"KernelIoControl");
}

// Exported as "SetSystemPowerState"; the reset state is the reboot path.
extern "C" DWORD WINAPI CeSetSystemPowerState(LPCWSTR stateName, DWORD state, DWORD options)
{
    bool recorded = state == POWER_STATE_RESET
                        ? simstate::AppendRecord(simstate::kRecordReboot, L"SetSystemPowerState")
                        : simstate::AppendRecord(simstate::kRecordPowerState,
                                                 Hex(L"0x%08X", state));
    return recorded ? ERROR_SUCCESS : ERROR_GEN_FAILURE;
}

extern "C" BOOL WINAPI UnregisterFunc1(UINT modifiers, UINT virtualKey)
{
    return simstate::AppendRecord(simstate::kRecordHotKey,
                                  Hex(L"vk=0x%02X modifiers=0x%04X", virtualKey, modifiers));
}

extern "C" BOOL WINAPI TouchCalibrate(void)
{
    return simstate::AppendRecord(simstate::kRecordCalibration, L"");
}
