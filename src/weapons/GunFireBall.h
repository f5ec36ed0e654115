#pragma once
// The fire ball gun.
#include "weapons/BaseGun.h"

namespace game {

class GunFireBall : public BaseGun {
public:
    void ReleaseBullet(AttackRecord attackData) override;

protected:
    std::shared_ptr<const SO_GunStats> LoadAsset(const std::string& path) override;
};

}  // namespace game
