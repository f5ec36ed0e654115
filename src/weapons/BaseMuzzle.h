#pragma once
// A muzzle flash: shown on a shot, hidden again after `timeDeactive` seconds.
#include "engine/core/Component.h"

namespace game {

class BaseMuzzle : public engine::Component {
public:
    bool isDeactiveByTime = true;
    float timeDeactive = 0.1f;
    float timer = 0;
    bool isActive = false;

    void Active();
    void Deactive();
    void Update() override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "BaseMuzzle"; }
};

// The laser's flash stays on while the beam does.
class MuzzleLaserGun : public BaseMuzzle {
public:
    MuzzleLaserGun() { isDeactiveByTime = false; }
    std::string_view TypeName() const override { return "MuzzleLaserGun"; }
};

}  // namespace game
