// The device's wave volume and sound playing on the simulated device: the
// volume is a value of the device state, and a played sound is recorded
// there (the device control command reports the records).
#define CE_LAYER_IMPLEMENTATION
#include <ce/sound.h>

#include "SimState.h"
#include "StateStore.h"

namespace {

const wchar_t kWaveVolume[] = L"WaveVolume";
const wchar_t kRecordSound[] = L"sound";
const DWORD kFullVolume = 0xFFFFFFFF;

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
    simstate::StateLock lock;
    *volume = simstate::StateKey(L"").ReadDword(kWaveVolume, kFullVolume);
    return MMSYSERR_NOERROR;
}

extern "C" MMRESULT WINAPI CeWaveOutSetVolume(HWAVEOUT device, DWORD volume)
{
    if (!IsDeviceZero(device))
        return MMSYSERR_BADDEVICEID;
    simstate::StateLock lock;
    return simstate::StateKey(L"").WriteDword(kWaveVolume, volume) ? MMSYSERR_NOERROR
                                                                    : MMSYSERR_ERROR;
}

extern "C" BOOL WINAPI CePlaySound(LPCWSTR sound, HMODULE, DWORD)
{
    if (!sound || GetFileAttributesW(sound) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    return simstate::AppendRecord(kRecordSound, sound);
}
