#pragma once
// Level conversions between authored gains in decibels, 0..1 volumes and mixer steps.

namespace engine {

// The mixer's loudest step (a channel's volume runs 0..kMixerMaxVolume).
inline constexpr int kMixerMaxVolume = 128;

// 10^(dB/20), limited to 0..1: the mixer cannot amplify, so positive gains play at full
// level. Not-a-number and -infinity give silence.
float DbToLinear(float db);
// A 0..1 volume as a mixer step, rounded half to even, clamped to 0..kMixerMaxVolume.
int ToMixerVolume(float volume);
// Clamps a volume to 0..1 (not-a-number reads as 0).
float ClampVolume(float volume);

}  // namespace engine
