#pragma once
// The preview's kinds, one row each: how each gun preview fires and how each preview
// projectile flies and what it shows on a hit. The rows mirror the real guns and projectiles
// (weapons/GunCatalog.cpp, weapons/BulletCatalog.cpp) in look and timing.
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/GameEnums.h"

namespace game {

// How a gun preview's shot leaves it.
enum class PreviewShot {
    Straight,    // one projectile, moved along the fire point's up axis by up to `jitter`
    Fan,         // one projectile per angle of `angles`, one flash after all
    Continuous,  // the effect under the fire point stays on while the gun is shown and ready
    Homing,      // one projectile that steers at the dummy
};

struct GunPreviewRow {
    const char* kind;  // the component type name, "GunPreviewUzi"
    int id;
    PreviewShot shot = PreviewShot::Straight;
    float jitter = 0;
    std::vector<float> angles;
};

// How a preview projectile flies and ends.
enum class PreviewFlight {
    Straight,  // ends on its first contact
    Piercing,  // flies on; ends at its third hit of the dummy
    Blast,     // flies on through everything and ends at `distance` from where it started
    Burning,   // as Blast, grows to twice its size and hits once per tick while it overlaps
    Homing,    // moves to its ready point (0.2 s), then steers at its target; ends on its first contact
    Splitting, // ends on its first contact; a hit on the dummy sends five fragments fanning out
               // from -90 to 90 degrees that fly through the dummy
    Beam,      // not fired: a line from its object along its right axis, hitting once per tick
};

struct BulletPreviewRow {
    const char* kind;  // the component type name, "BulletPreviewUzi"
    PreviewFlight flight = PreviewFlight::Straight;
    EffectObjectName impact = EffectObjectName::BulletImpactNormal;
    float spinDegreesPerSecond = 0;
};

// The look of a preview hit effect: a disc that grows and fades.
struct PreviewImpactLook {
    float radius = 0.15f;
    engine::Color color{1, 0.9f, 0.5f, 0.9f};
};

std::span<const GunPreviewRow> GunPreviewTable();
std::span<const BulletPreviewRow> BulletPreviewTable();
const GunPreviewRow* FindGunPreviewRow(std::string_view kind);
const BulletPreviewRow* FindBulletPreviewRow(std::string_view kind);
PreviewImpactLook ImpactLook(EffectObjectName effect);

// The projectile pools the preview keeps, in the order they are made: one per preview
// projectile kind (the "pool" of each bullet preview template).
std::span<const char* const> PreviewBulletPools();

// Makes the preview's component types known to templates; once per process.
void RegisterPreviewComponents();

}  // namespace game
