#pragma once
// Settings shared by every physics world: the collision matrix and the query switches.
// Internal to the physics facility.
#include <array>
#include <cstdint>

namespace engine::physics_detail {

struct Settings {
    std::array<uint32_t, 32> masks;  // row per layer: the layers it collides with
    bool hitTriggers = true;
    bool startInColliders = true;
    bool reportsToDisabled = true;
    uint64_t matrixGeneration = 1;  // bumped on every matrix change, so worlds refilter
    Settings() { masks.fill(0xFFFFFFFFu); }
};

Settings& S();

inline int ClampLayer(int layer) {
    return layer >= 0 && layer < 32 ? layer : 0;
}
inline bool LayersCollide(int a, int b) {
    return (S().masks[ClampLayer(a)] >> ClampLayer(b)) & 1u;
}
inline bool InMask(int layer, int mask) {
    return (static_cast<uint32_t>(mask) >> ClampLayer(layer)) & 1u;
}

}  // namespace engine::physics_detail
