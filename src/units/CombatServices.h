#pragma once
// What units and weapons ask of the run around them: the camera's edge markers and shake,
// hit effects, sounds, damage texts, the HUD's ammunition text, the game mode, the stored
// ammunition of a gun and the freeze-all flag. The run (game controller, camera, HUD, sound
// manager) installs one implementation; the defaults do nothing and answer neutrally, so
// units and weapons work in tests and tools without a run.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "foundation/GameEnums.h"

namespace game {

struct AttackData;

// The four camera edge markers of the camera follower, in world units.
struct CameraEdges {
    float left = 0, right = 0, bottom = 0, top = 0;
};

class CombatServices : public engine::SceneProvided<CombatServices> {
public:
    virtual ~CombatServices() = default;

    // None while there is no camera follower: nothing is then off screen.
    virtual std::optional<CameraEdges> Edges() const { return std::nullopt; }
    virtual void AddShake(float /*amount*/, float /*duration*/) {}
    virtual void SpawnParticleEffect(EffectObjectName /*effect*/, engine::Vector3 /*position*/) {}
    virtual void PlaySfx(std::string_view /*soundName*/, float /*decibel*/ = 0) {}
    // The damage-text effect: shows round(jitter x damage x 10), styled by weapon and criticality.
    virtual void ShowDamageText(const AttackData& /*attack*/, engine::Vector2 /*position*/) {}
    // The plain-text effect (healing, plain damage, "REFLECT").
    virtual void ShowText(std::string_view /*text*/, engine::Vector2 /*position*/, engine::Color /*color*/,
                          float /*fontSize*/) {}
    virtual void ShowCriticalMark(engine::Vector2 /*position*/) {}
    // The HUD's gun text: unlimited, or the rounds left.
    virtual void UpdateGunTypeText(bool /*isInfinity*/, int /*ammo*/) {}
    virtual GameMode Mode() const { return GameMode::Campaign; }
    // The stored ammunition of a gun id in the player's gun records; none when unknown.
    virtual std::optional<int> StoredGunAmmo(int /*gunId*/) const { return std::nullopt; }
    // Whether the static gun table marks the id as a special gun; none when it has no record.
    virtual std::optional<bool> IsSpecialGun(int /*gunId*/) const { return std::nullopt; }
    // Death and stage end freeze every unit; a frozen unit does not think.
    virtual bool IsFreezeAllUnits() const { return false; }
};

}  // namespace game
