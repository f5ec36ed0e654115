#pragma once
// The knife an enemy holds: it only follows the carrier's knife bone. The carrier deals the
// strike's damage itself.
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class BoneFollower;
}

namespace game {

class BaseEnemy;

class BaseMeleeWeaponEnemy : public engine::Component {
public:
    void Awake() override;
    void Active(BaseEnemy& shooter);
    std::string_view TypeName() const override { return "BaseMeleeWeaponEnemy"; }

private:
    engine::BoneFollower* bone_ = nullptr;
};

}  // namespace game
