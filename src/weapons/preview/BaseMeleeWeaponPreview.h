#pragma once
// A preview melee weapon: the real weapon's look, its swing rate from its first level's asset
// and its trail (WindBlade), which follows a bone of the preview soldier.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "foundation/GameEnums.h"
#include "profile/static/SO_WeaponStats.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class WindBlade;

class BaseMeleeWeaponPreview : public engine::Component {
public:
    int id = 0;
    MeleeWeaponType type = MeleeWeaponType::Knife;
    std::shared_ptr<const SO_MeleeWeaponStats> baseStats;
    std::string windEffectName = "WindEffect";

    // Seconds between swings (1 / the asset's attacks per second; 1 without an asset).
    float SwingPeriod() const;
    void ActiveEffect(bool isActive);
    // The trail follows `boneName` of `skeleton` and leaves the weapon's object.
    void InitEffect(engine::SkeletonAnimation* skeleton, const std::string& boneName);
    WindBlade* windEffect() const { return windEffect_; }

    void Awake() override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "MeleeWeaponPreview"; }

private:
    WindBlade* windEffect_ = nullptr;
};

}  // namespace game
