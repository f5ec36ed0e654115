#include "profile/prefs/ObscuredNumber.h"

#include <chrono>

namespace game::obscured_detail {

uint64_t NextMask() {
    // A splitmix sequence seeded from the clock: masks differ between launches and instances.
    static uint64_t state = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace game::obscured_detail
