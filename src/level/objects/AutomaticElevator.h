#pragma once
// A lift that shuttles between its two points for the whole stage, resting at each end.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class AutomaticElevator : public engine::Component {
public:
    std::string elevatorName, botPointName = "BotPoint", topPointName = "TopPoint";
    bool isMovingDown = false;
    float speed = 2.5f;
    float waitTime = 1.5f;
    bool isMoving = true;

    engine::GameObject* elevator() const { return elevator_; }
    void Awake() override;
    void Update() override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "AutomaticElevator"; }

private:
    void Arrive(engine::Vector2 at, bool nextDown);
    engine::GameObject *elevator_ = nullptr, *bot_ = nullptr, *top_ = nullptr;
    engine::Vector2 botPos_{}, topPos_{};
};

}  // namespace game
