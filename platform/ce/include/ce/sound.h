// Wave output volume and sound playing of the device. The desktop's calls
// need a sound device, which the simulated device does not have: these keep
// the volume in the simulated device state and record each sound played
// there. Include after <windows.h> in place of <mmsystem.h>.
#ifndef CE_SOUND_H
#define CE_SOUND_H

#include <windows.h>
#include <mmsystem.h>

#ifdef __cplusplus
extern "C" {
#endif

// Volume of wave output device 0 (low word left channel, high word right);
// other devices answer MMSYSERR_BADDEVICEID.
MMRESULT WINAPI CeWaveOutGetVolume(HWAVEOUT device, LPDWORD volume);
MMRESULT WINAPI CeWaveOutSetVolume(HWAVEOUT device, DWORD volume);
// Plays (records) a sound file; FALSE when the file does not exist.
BOOL WINAPI CePlaySound(LPCWSTR sound, HMODULE module, DWORD flags);
// Plays (records, as "MessageBeep 0x<type>") the system sound of the type.
BOOL WINAPI CeMessageBeep(UINT type);

#ifdef __cplusplus
}
#endif

#ifndef CE_LAYER_IMPLEMENTATION
#undef waveOutGetVolume
#define waveOutGetVolume CeWaveOutGetVolume
#undef waveOutSetVolume
#define waveOutSetVolume CeWaveOutSetVolume
#undef PlaySound
#define PlaySound CePlaySound
#undef PlaySoundW
#define PlaySoundW CePlaySound
#undef MessageBeep
#define MessageBeep CeMessageBeep
#endif

#endif
