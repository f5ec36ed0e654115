/*
 * Turns decibel gains and 0..1 volumes into bounded levels and mixer steps; for example, -6 dB
 * gives about 0.501, which becomes step 64 of 128.
 */
#include "engine/audio/AudioMath.h"

#include <cmath>

#include "engine/core/Format.h"

namespace engine {

float ClampVolume(float v) {
    // Written as a negated test so that not-a-number, which fails every comparison, also lands on
    // 0.
    if (!(v > 0.0f)) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

float DbToLinear(float db) {
    if (std::isnan(db)) return 0.0f;
    if (db >= 0.0f) return 1.0f;
    return ClampVolume(std::pow(10.0f, db / 20.0f));
}

int ToMixerVolume(float volume) {
    int v = RoundHalfEven(static_cast<double>(ClampVolume(volume)) * kMixerMaxVolume);
    return v < 0 ? 0 : (v > kMixerMaxVolume ? kMixerMaxVolume : v);
}

}  // namespace engine
