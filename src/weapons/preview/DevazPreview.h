#pragma once
// The preview soldier: shows the chosen gun, grenade or melee weapon at work against the
// dummy. EquipGun / EquipGrenade / EquipMeleeWeapon pick what is shown, creating its preview
// the first time from "Gun Preview/gun_preview_{id}", "Grenade Preview/grenade_preview_{id}" or
// "Melee Weapon Preview/melee_weapon_preview_{id}". Every frame it swings the melee weapon,
// fires the gun at the gun's rate, and throws the grenade every 3 s (the first one 1 s after
// EquipGrenade).
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "weapons/preview/BaseGrenadePreview.h"
#include "weapons/preview/BaseGunPreview.h"
#include "weapons/preview/BaseMeleeWeaponPreview.h"

namespace engine {
class SkeletonAnimation;
struct EventData;
class TrackEntry;
}  // namespace engine

namespace game {

class DevazPreview : public engine::Component {
public:
    static constexpr float kReadyDelay = 0.5f;
    static constexpr float kThrowPeriod = 3;
    static constexpr float kThrowTimerStart = 2;
    static constexpr float kReadyAfterThrow = 1;
    static constexpr float kShootMixDelay = 0.1f;
    static constexpr float kShootMix = 0.5f;
    static constexpr float kThrowFactorMin = 2, kThrowFactorMax = 2.5f;
    static constexpr int kActionTrack = 1;

    // Animation, event and bone names.
    std::string shoot = "shootRifle", shootPistol = "shootPistol", throwGrenade = "throwGrenade", aim = "aimRifle";
    std::string knife = "knife", pan = "pan", guitar = "guitar", idle = "idleRifle";
    std::string meleeAttack;
    std::string eventThrowGrenade = "throwGrenade";
    std::string equipGunBoneName = "gunBone", equipMeleeWeaponBoneName = "meleeBone", effectWindBoneName = "windBone";
    engine::Vector2 throwGrenadeDirection{0.7f, 0.7f};
    std::string throwGrenadePointName = "ThrowGrenadePoint";

    double lastTimeMeleeAttack = -1e9;
    float timerFire = 0, timerThrow = 0;
    bool isReadyAttack = false, isUsingMeleeWeapon = false, flagMeleeAttack = false, flagThrowGrenade = false;
    std::string readyAttackMethodName = "ReadyAttack";
    int grenadesThrown = 0;

    void EquipGun(int id);
    void EquipGrenade(int id);
    void EquipMeleeWeapon(int id);
    // Shows the melee weapon in melee mode and the gun otherwise; the soldier may attack.
    void ReadyAttack();

    // What is shown (null for none).
    BaseGunPreview* gun() const { return gun_.Get(); }
    BaseGrenadePreview* grenade() const { return grenade_.Get(); }
    BaseMeleeWeaponPreview* meleeWeapon() const { return melee_.Get(); }
    // The previews made so far, by id.
    const std::map<int, engine::Handle<BaseGunPreview>>& guns() const { return guns_; }
    const std::map<int, engine::Handle<BaseGrenadePreview>>& grenades() const { return grenades_; }
    const std::map<int, engine::Handle<BaseMeleeWeaponPreview>>& meleeWeapons() const { return melees_; }
    engine::SkeletonAnimation* skeleton() const;

    void Start() override;
    // Shown again (PreviewStage::Show): a ready delay cut short by hiding starts over.
    void OnEnable() override;
    void Update() override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "DevazPreview"; }

private:
    // The object made from `templatePath` under the soldier, following `bone`; null (logged)
    // when the template cannot be built.
    engine::GameObject* MakeItem(const std::string& templatePath, int id, const std::string& bone);
    void ShowGun(bool on);
    void ShowMelee(bool on);
    void OnEvent(engine::TrackEntry& entry, const engine::EventData& e);
    void OnComplete(engine::TrackEntry& entry);
    void LaunchGrenade();
    void ScheduleReady(float delay);

    engine::Handle<BaseGunPreview> gun_;
    engine::Handle<BaseGrenadePreview> grenade_;
    engine::Handle<BaseMeleeWeaponPreview> melee_;
    std::map<int, engine::Handle<BaseGunPreview>> guns_;
    std::map<int, engine::Handle<BaseGrenadePreview>> grenades_;
    std::map<int, engine::Handle<BaseMeleeWeaponPreview>> melees_;
    bool listening_ = false;
};

}  // namespace game
