// The device's wave volume and sound playing on the simulated device: the
// volume is a value of the device state, and a played sound is recorded
// there (the device control command reports the records).
#define CE_LAYER_IMPLEMENTATION
#include <ce/sound.h>

#include "SimState.h"

#include <stdio.h>

namespace {

bool IsDeviceZero(HWAVEOUT device)
{
    return reinterpret_cast<UINT_PTR>(device) == 0;
}

}  // namespace

extern "C" MMRESULT WINAPI CeWaveOutGetVolume(HWAVEOUT device, LPDWORD volume)
{
    if (!IsDeviceZero(device))
        return MMSYSERR_BADDEVICEID;
    if (!volume)
        return MMSYSERR_INVALPARAM;
    *volume = simstate::GetWaveVolume();
    return MMSYSERR_NOERROR;
}

extern "C" MMRESULT WINAPI CeWaveOutSetVolume(HWAVEOUT device, DWORD volume)
{
    if (!IsDeviceZero(device))
        return MMSYSERR_BADDEVICEID;
    return simstate::SetWaveVolume(volume) ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}

extern "C" BOOL WINAPI CePlaySound(LPCWSTR sound, HMODULE, DWORD)
{
    if (!sound || GetFileAttributesW(sound) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    return simstate::AppendRecord(simstate::kRecordSound, sound);
}

extern "C" BOOL WINAPI CeMessageBeep(UINT type)
{
    wchar_t detail[32];
    swprintf(detail, sizeof detail / sizeof detail[0], L"MessageBeep 0x%X", type);
    return simstate::AppendRecord(simstate::kRecordSound, detail);
}
