#pragma once
// The trail drawn along a melee swing: its own skeleton playing one animation, shown while the
// swing lasts. Without a skeleton the trail object is simply shown for `showTime` seconds.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class WindBlade : public engine::Component {
public:
    float animTimeScale = 1;
    std::string animAttack = "attack";
    bool isDeactiveCompleteAnimation = true;
    float showTime = 0.25f;

    engine::SkeletonAnimation* skeletonAnimation() const { return skeleton_; }
    void Awake() override;
    void Start() override;
    // On: show and play the trail once; off: hide it.
    void Active(bool isActive);
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "WindBlade"; }

private:
    engine::SkeletonAnimation* skeleton_ = nullptr;
    bool subscribed_ = false;
};

}  // namespace game
