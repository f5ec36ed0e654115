#pragma once
// What the soldier and the weapons ask of the run, answered from the GamePlay scene: the game
// controller, the camera, the campaign map, the HUD (the save-me popup and the readouts) and the
// effects (damage numbers, hit words, particle bursts).
// A service of every GamePlay scene (RegisterGamePlayScene makes it first in the scene's build):
// it provides itself to that scene and goes with the scene; without a HUD in the scene the HUD
// calls do nothing.
#include "engine/core/Scene.h"
#include "soldier/DevazRun.h"
#include "units/CombatServices.h"
#include "vehicles/RideServices.h"

namespace game {

class StageRunServices : public engine::SceneService, public DevazRun, public CombatServices, public RideServices {
public:
    // Plain texts come sized 3 for a normal line; in the world that is 0.6 units high.
    static constexpr float kWorldTextPerSize = 0.2f;

    DevazLoadout loadout;

    explicit StageRunServices(engine::Scene& scene);
    ~StageRunServices() override;
    StageRunServices(const StageRunServices&) = delete;
    StageRunServices& operator=(const StageRunServices&) = delete;

    // DevazRun.
    DevazLoadout Loadout() const override { return loadout; }
    GameMode Mode() const override;
    bool IsKnownGun(int gunId) const override;
    void SetPaused(bool paused) override;
    void SetActiveAllUnits(bool active) override;
    void ShowSlowMotion(float seconds) override;
    void ResetCameraToPlayer(engine::GameObject* player) override;
    std::optional<engine::Vector2> SpawnAndEndX() const override;
    bool OpenSaveMe(float progress) override;
    void UpdatePlayerHpBar(float fraction) override;
    void UpdateGunTypeText(bool isNormalGun, int ammo) override;
    void UpdateGrenadeText(int count) override;
    void ActiveButtonGrenade(bool on) override;
    void SetCooldownButtonGrenade(float fill, std::string_view text) override;
    void EnableSwitchGun(bool on) override;
    void ToggleAutoFireButton(bool on) override;
    void ShowLowHpOverlay(bool on) override;
    void PlayHitFlash() override;
    void PlaySound(std::string_view name) override;
    void ActiveBoosters() override;
    void SetSkillIcon(int skillId) override;
    void ShowSkillButton(bool shown) override;
    void EnableSkill(bool enabled) override;
    void SetCooldownSkill(float fill, int secondsLeft) override;
    void ConsumeGrenade(int grenadeId) override;

    // CombatServices.
    std::optional<CameraEdges> Edges() const override;
    void AddShake(float amount, float duration) override;
    std::optional<bool> IsSpecialGun(int gunId) const override { return gunId >= 100; }
    void SpawnParticleEffect(EffectObjectName effect, engine::Vector3 position) override;
    void PlaySfx(std::string_view soundName, float decibel) override;
    void ShowDamageText(const AttackData& attack, engine::Vector2 position) override;
    void ShowText(std::string_view text, engine::Vector2 position, engine::Color color, float fontSize) override;
    void ShowCriticalMark(engine::Vector2 position) override;
    bool IsFreezeAllUnits() const override;
    // RideServices: the game controller's player unit and table, the soldier's riding switches.
    engine::Component* Player() const override;
    void SetPlayer(engine::Component* unit) override;
    void AddUnit(BaseUnit* unit) override;
    void SetRiding(BaseUnit& rider, bool riding) override;
    void FaceRight(BaseUnit& rider) override;
    void SetRevivePoint(BaseUnit& rider, engine::Vector2 point) override;
    void PlayPose(BaseUnit& rider, RiderPose pose) override;
    void PlayLandingDust(BaseUnit& rider) override;

    // What the player takes into a run: the chosen soldier, guns, grenade and melee weapon with
    // their levels from the profile (the soldier's defaults without one), and the auto-fire choice.
    static DevazLoadout PlayerLoadout();

    // Resolves CombatServices::Mode and DevazRun::Mode to the same answer.
    GameMode RunMode() const;

private:
    engine::Scene& scene_;
};

}  // namespace game
