#pragma once
// The soldier's melee weapon (knife, pan or guitar): while in hand its statistics are added to
// the soldier's; it draws the trail of the swing and shows the hit word of a melee kill. The
// swing and its victims are the soldier's.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "foundation/GameEnums.h"
#include "profile/static/SO_WeaponStats.h"
#include "weapons/BaseWeapon.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class WindBlade;

class BaseMeleeWeapon : public BaseWeapon {
public:
    std::shared_ptr<const SO_MeleeWeaponStats> baseStats;
    std::string windEffectName = "WindEffect";
    MeleeWeaponType type = MeleeWeaponType::Knife;
    std::string effectTextPrefab = "WHAM";  // the hit word

    WindBlade* windEffect() const { return windEffect_; }
    // The asset path of the kind ("{0}" is the level).
    virtual std::string_view StatsPathFormat() const = 0;

    void Init(int level) override;
    void LoadScriptableObject() override;
    void Attack(AttackRecord /*attackData*/) override {}
    void ActiveEffect(bool isActive);
    // The trail follows the named bone of the soldier's skeleton instead of the weapon.
    void InitEffect(engine::SkeletonAnimation* skeleton, const std::string& boneName);
    void SpawnEffectText(engine::Vector2 position, engine::GameObject* parent = nullptr);

    void Awake() override;
    void Configure(const engine::Json& fields) override;

private:
    WindBlade* windEffect_ = nullptr;
};

class Knife : public BaseMeleeWeapon {
public:
    Knife() { type = MeleeWeaponType::Knife; }
    std::string_view StatsPathFormat() const override { return "Scriptable Object/Melee Weapon/Knife/knife_lv{0}"; }
    std::string_view TypeName() const override { return "Knife"; }
};

class Pan : public BaseMeleeWeapon {
public:
    Pan() { type = MeleeWeaponType::Pan; }
    std::string_view StatsPathFormat() const override { return "Scriptable Object/Melee Weapon/Pan/pan_lv{0}"; }
    std::string_view TypeName() const override { return "Pan"; }
};

class Guitar : public BaseMeleeWeapon {
public:
    Guitar() { type = MeleeWeaponType::Guitar; }
    std::string_view StatsPathFormat() const override { return "Scriptable Object/Melee Weapon/Guitar/guitar_lv{0}"; }
    std::string_view TypeName() const override { return "Guitar"; }
};

}  // namespace game
