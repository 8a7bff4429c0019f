// The volume trackbar's six positions over the 32-bit wave volume (low word
// the left channel, high word the right).
#ifndef VOLUME_STEPS_H
#define VOLUME_STEPS_H

#include <cstdint>

// One fifth of the full volume on both channels.
const uint32_t VolumeStep = 0x33333333u;

inline int TrackPosForVolume(uint32_t volume) { return static_cast<int>(volume / VolumeStep); }
inline uint32_t VolumeForTrackPos(int pos) { return static_cast<uint32_t>(pos) * VolumeStep; }

#endif
