#pragma once
// A muzzle flash: shown on a shot, hidden again after `timeDeactive` seconds.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class BaseMuzzle : public engine::Component {
public:
    bool isDeactiveByTime = true;
    float timeDeactive = 0.1f;
    float timer = 0;
    bool isActive = false;

    void Active();
    void Deactive();
    // Shows the flash of a gun at `point`: the one in `muzzle`, or the first time one made from
    // `prefab` under the point's parent (`owner` when the point has none). A template that cannot
    // be made is logged once and `prefab` cleared, so it is not tried again every shot.
    static void Flash(std::string& prefab, engine::Handle<BaseMuzzle>& muzzle, engine::Transform& point,
                      engine::GameObject* owner);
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
