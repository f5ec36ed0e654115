#pragma once
// The ram zone on the tank boss's tracks, shown only while it charges: the soldier it reaches
// is hurt (the rage value at half health and below), thrown back, and the zone hides itself.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

class BossMegatank;

class BossMegatankColliderWheel : public engine::Component {
public:
    static constexpr float kFallBackDuration = 1.5f;
    std::string soundHit;

    BossMegatank* boss() const;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "BossMegatankColliderWheel"; }
};

}  // namespace game
