#pragma once
// The rocket launcher: a blast radius in the record, the rocket first moves to a ready point.
#include "weapons/BaseGun.h"

namespace game {

class GunRocketChaser : public BaseGun {
public:
    std::string rocketReadyPosition = "RocketReadyPosition";

    void ReleaseBullet(AttackRecord attackData) override;
    void Configure(const engine::Json& fields) override;

protected:
    std::shared_ptr<const SO_GunStats> LoadAsset(const std::string& path) override;
};

}  // namespace game
