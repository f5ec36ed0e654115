/*
 * Moves a cabin back and forth between two end points, pausing at each. Configure supplies names
 * and speeds, and Awake must follow it because it looks the objects up by those names. Update
 * moves the cabin while isMoving is set, and Arrive starts the pause and turns the direction
 * round.
 */
#include "level/objects/AutomaticElevator.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/JsonUtil.h"

namespace game {

void AutomaticElevator::Configure(const engine::Json& f) {
    elevatorName = engine::Read<std::string>(f, "elevator", elevatorName);
    botPointName = engine::Read<std::string>(f, "botPoint", botPointName);
    topPointName = engine::Read<std::string>(f, "topPoint", topPointName);
    speed = engine::ReadAmount(f, "speed", speed);
    waitTime = engine::ReadAmount(f, "waitTime", waitTime);
    isMovingDown = engine::Read<bool>(f, "isMovingDown", isMovingDown);
}

void AutomaticElevator::Awake() {
    engine::GameObject* go = gameObject();
    // With no name given, the component's own object is the cabin.
    elevator_ = elevatorName.empty() ? go : go->FindDescendant(elevatorName);
    bot_ = go->FindDescendant(botPointName);
    top_ = go->FindDescendant(topPointName);
    // The end points stay where they were authored while the cabin moves.
    botPos_ = bot_ ? bot_->transform().position() : go->transform().position();
    // A missing end point falls back to the object's own starting position.
    topPos_ = top_ ? top_->transform().position() : go->transform().position();
}

// The direction flips at once, but Update stays idle until the timed call sets isMoving again.
void AutomaticElevator::Arrive(engine::Vector2 at, bool nextDown) {
    elevator_->transform().SetPosition(at);
    isMoving = false;
    isMovingDown = nextDown;
    Invoke("AutomaticElevatorWait", waitTime, [this] { isMoving = true; });
}

void AutomaticElevator::Update() {
    if (!isMoving || elevator_ == nullptr) return;
    engine::Vector2 at = elevator_->transform().position();
    engine::Vector2 to = isMovingDown ? botPos_ : topPos_;
    // Only y decides arrival, so a cabin at or past the end is snapped onto it.
    bool going = isMovingDown ? at.y > to.y : at.y < to.y;
    if (!going) {
        Arrive(to, !isMovingDown);
        return;
    }
    engine::Vector2 d = to - at;
    float step = speed * engine::Time::deltaTime();
    float len = d.Magnitude();
    // A step never overshoots: with 0.3 left and a step of 0.5 the cabin lands on the end, and the
    // next Update starts the wait.
    engine::Vector2 next = len <= step ? to : at + d * (step / len);
    elevator_->transform().SetPosition(next);
    elevator_->transform().SetLocalZ(0);
}

}  // namespace game
