/*
 * Shows the trail of a swing and hides it again by one of two routes. With a valid skeleton the
 * attack animation plays once and its complete event deactivates the object; without one a timed
 * call does. Awake finds the skeleton, Start hooks the event a single time, and Active begins or
 * ends a run.
 */
#include "weapons/melee/WindBlade.h"

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/resources/JsonUtil.h"

namespace game {

void WindBlade::Configure(const engine::Json& f) {
    animTimeScale = engine::ReadAmount(f, "animTimeScale", animTimeScale);
    animAttack = engine::Read<std::string>(f, "animAttack", animAttack);
    isDeactiveCompleteAnimation = engine::Read<bool>(f, "isDeactiveCompleteAnimation", isDeactiveCompleteAnimation);
    showTime = engine::ReadAmount(f, "showTime", showTime);
}

void WindBlade::Awake() { skeleton_ = gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true); }

void WindBlade::Start() {
    if (subscribed_ || skeleton_ == nullptr || !skeleton_->valid()) return;
    subscribed_ = true;
    engine::AnimationStateListener l;
    l.complete = [this](engine::TrackEntry& e) {
        // The name is compared because the listener hears the end of whatever the skeleton plays;
        // only the attack may hide the trail.
        if (isDeactiveCompleteAnimation && e.animationName() == animAttack) gameObject()->SetActive(false);
    };
    skeleton_->state().AddListener(std::move(l), this);
}

void WindBlade::Active(bool isActive) {
    gameObject()->SetActive(isActive);
    if (!isActive) return;
    if (skeleton_ != nullptr && skeleton_->valid()) {
        if (engine::TrackEntry* e = skeleton_->state().SetAnimation(0, animAttack, false)) e->timeScale = animTimeScale;
    } else if (isDeactiveCompleteAnimation) {
        Invoke("HideTrail", showTime, [this] { gameObject()->SetActive(false); });
    }
}

}  // namespace game
