#pragma once
// The slow-motion effect of deaths: the game runs at a fifth of its speed for a number of real
// seconds, then speed and physics step come back and the waiting callbacks run, each once.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class SlowMotion : public engine::Component {
public:
    static constexpr float kTimeScale = 0.2f;
    static constexpr float kPhysicsStep = 0.02f;

    float duration = 0;
    float timer = 0;

    // Starts (or restarts) the effect. A callback still waiting from an earlier Show is kept and
    // runs with this one when the effect ends.
    void Show(float duration, std::function<void()> callback = {});
    bool IsShowing() const { return isShowing_; }
    int PendingCallbacks() const { return static_cast<int>(callbacks_.size()); }

    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "SlowMotion"; }

private:
    void Finish(bool runCallbacks);
    bool isShowing_ = false;
    std::vector<std::function<void()>> callbacks_;
};

}  // namespace game
