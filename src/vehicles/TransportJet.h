#pragma once
// The jet that flies the soldier in: it flies to its destination, says so (TransportJetDone),
// waits a second, climbs away and is gone.
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

class TransportJet : public engine::Component {
public:
    static constexpr float kFlightSeconds = 4;
    static constexpr float kEscapeDelay = 1;
    static constexpr float kEscapeRise = 5;
    static constexpr float kEscapeSeconds = 4;

    std::string playerStandPointName = "PlayerStandPoint";
    std::string move = "move";
    std::string boneStand = "stand";
    std::string soundMove = "sfx_plane_move";

    engine::GameObject* playerStandPoint() const { return standPoint_.Get(); }
    engine::SkeletonAnimation* skeletonAnimation() const { return skeleton_.Get(); }
    bool HasArrived() const { return arrived_; }

    void Active(engine::Vector2 destination);
    void Escape();

    void Configure(const engine::Json& fields) override;
    void Awake() override;
    std::string_view TypeName() const override { return "TransportJet"; }

private:
    engine::Handle<engine::GameObject> standPoint_;
    engine::Handle<engine::SkeletonAnimation> skeleton_;
    engine::Handle<engine::AudioSource> audioMove_;
    bool arrived_ = false;
};

}  // namespace game
