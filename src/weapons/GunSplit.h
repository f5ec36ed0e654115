#pragma once
// The split gun: its shot bursts into fragments on the first enemy.
#include "weapons/BaseGun.h"

namespace game {

class GunSplit : public BaseGun {
public:
    void ReleaseBullet(AttackRecord attackData) override;

protected:
    std::shared_ptr<const SO_GunStats> LoadAsset(const std::string& path) override;
};

}  // namespace game
