#pragma once
// What the soldier asks of the run around it: its loadout, the HUD, the camera, freezing the
// run at death, the save-me offer and the stage's start and end. The run (game controller, HUD,
// campaign mode) provides one to its scene; the defaults answer neutrally, so the soldier works on its own
// in tests and tools.
#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "foundation/GameEnums.h"

namespace engine {
class GameObject;
}

namespace game {

// The weapons and levels the soldier takes into a stage (from the player's records).
struct DevazLoadout {
    int devazId = 0;
    int devazLevel = 1;
    int gunNormalId = 0;  // -1: none
    int gunNormalLevel = 1;
    int gunSpecialId = -1;
    int gunSpecialLevel = 1;
    int meleeWeaponId = -1;
    int meleeWeaponLevel = 1;
    int grenadeId = -1;
    int grenadeLevel = 1;
    int grenadeQuantity = 0;
    float grenadeCooldown = 1.5f;  // seconds, from the grenade's asset
    bool isAutoFire = false;       // the remembered auto-fire toggle
};

class DevazRun : public engine::SceneProvided<DevazRun> {
public:
    virtual ~DevazRun() = default;

    virtual DevazLoadout Loadout() const { return {}; }
    virtual GameMode Mode() const { return GameMode::Campaign; }
    // The gun ids the static gun table knows (a pickup of another id is refused).
    virtual bool IsKnownGun(int gunId) const { return gunId >= 0; }

    // Run flags and freezing.
    virtual void SetPaused(bool /*paused*/) {}
    virtual void SetActiveAllUnits(bool /*active*/) {}
    virtual void ShowSlowMotion(float /*seconds*/) {}
    virtual void ResetCameraToPlayer(engine::GameObject* /*player*/) {}
    // The campaign map's spawn point and end point x, for the progress shown when offering a
    // revive; none outside a campaign map.
    virtual std::optional<engine::Vector2> SpawnAndEndX() const { return std::nullopt; }
    // The save-me popup; without one the run ends at once (GameEnd false is posted by the soldier).
    virtual bool OpenSaveMe(float /*progress*/) { return false; }

    // HUD.
    virtual void UpdatePlayerHpBar(float /*fraction*/) {}
    virtual void UpdateGunTypeText(bool /*isNormalGun*/, int /*ammo*/) {}
    virtual void UpdateGrenadeText(int /*count*/) {}
    virtual void ActiveButtonGrenade(bool /*on*/) {}
    virtual void SetCooldownButtonGrenade(float /*fill*/, std::string_view /*text*/) {}
    virtual void EnableSwitchGun(bool /*on*/) {}
    virtual void ToggleAutoFireButton(bool /*on*/) {}
    virtual void ShowLowHpOverlay(bool /*on*/) {}
    virtual void PlayHitFlash() {}
    virtual void PlaySound(std::string_view /*name*/) {}
    // The HUD's booster icons and HP booster button shown again for the boosters now acting.
    virtual void ActiveBoosters() {}
    // The HUD's skill button: the active skill's icon, the button shown (a soldier with an active
    // skill) or hidden, enabled or cooling down (its fill 0 .. 1 and the whole seconds left).
    virtual void SetSkillIcon(int /*skillId*/) {}
    virtual void ShowSkillButton(bool /*shown*/) {}
    virtual void EnableSkill(bool /*enabled*/) {}
    virtual void SetCooldownSkill(float /*fill*/, int /*secondsLeft*/) {}

    // Thrown grenades fly under this group (the pools' grenade group); none: the top level.
    virtual engine::GameObject* GrenadeGroup() const { return nullptr; }
    // One grenade of that kind thrown: taken from the player's stored stock.
    virtual void ConsumeGrenade(int /*grenadeId*/) {}
};

}  // namespace game
