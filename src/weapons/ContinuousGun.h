#pragma once
// The beam, flame and lightning guns: the effect object runs while the fire button is held.
// A press with no rounds left posts OutOfAmmo instead. Hiding the gun switches the effect off;
// showing it again while its wielder still fires switches it back on.
#include "weapons/BaseGun.h"

namespace game {

class GunEffect;

class ContinuousGun : public BaseGun {
public:
    enum class Kind { Laser, Flame, Tesla };
    Kind kind = Kind::Laser;
    std::string effectName = "Effect";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The wielder's attack step does nothing for these guns.
    void Attack(AttackRecord) override {}
    void OnShootButton(bool held);
    GunEffect* Effect() const;
    void Configure(const engine::Json& fields) override;

protected:
    std::shared_ptr<const SO_GunStats> LoadAsset(const std::string& path) override;
};

}  // namespace game
