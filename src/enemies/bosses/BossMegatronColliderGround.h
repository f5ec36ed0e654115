#pragma once
// The crash-landing zone under the walker, shown only while it comes down: the soldier it
// reaches is hurt and thrown back, and the zone hides itself, so one landing hits once.
#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

class BossMegatron;

class BossMegatronColliderGround : public engine::Component {
public:
    static constexpr float kFallBackDuration = 1.5f;

    BossMegatron* boss() const;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    std::string_view TypeName() const override { return "BossMegatronColliderGround"; }
};

}  // namespace game
