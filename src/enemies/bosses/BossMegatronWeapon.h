#pragma once
// The damage zone of the stamping foot. It is live only while the boss stamps, and each soldier
// it reaches is hurt once per stamp, however often his colliders cross it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
}

namespace game {

class BaseUnit;
class BossMegatron;

class BossMegatronWeapon : public engine::Component {
public:
    BossMegatron* boss() const;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    std::string_view TypeName() const override { return "BossMegatronWeapon"; }

private:
    void Strike(BaseUnit* unit);
    int smashIndex_ = -1;
    std::vector<engine::Handle<BaseUnit>> struck_;
    bool wasSmashing_ = false;
};

}  // namespace game
