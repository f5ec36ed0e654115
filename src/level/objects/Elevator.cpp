/*
 * Carries the soldier once from the cabin's starting place to a destination object. Awake resolves
 * the authored child names and opens the side colliders. The first player contact swaps the
 * colliders over and schedules the start, after which Update moves the cabin until it arrives and
 * then disables the component.
 */
#include "level/objects/Elevator.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/resources/JsonUtil.h"
#include "level/objects/LevelObjectUtils.h"

namespace game {

void Elevator::Configure(const engine::Json& f) {
    destinationName = engine::Read<std::string>(f, "destination", destinationName);
    topName = engine::Read<std::string>(f, "top", topName);
    baseElevatorName = engine::Read<std::string>(f, "baseElevator", baseElevatorName);
    sideColliderNames = ReadNames(f, "sideColliders");
    moveSpeed = engine::ReadAmount(f, "moveSpeed", moveSpeed);
}

void Elevator::Awake() {
    engine::GameObject* go = gameObject();
    // Names that match no descendant leave null pointers; without a cabin or a destination, Update
    // does nothing.
    destination_ = go->FindDescendant(destinationName);
    cabin_ = go->FindDescendant(baseElevatorName);
    if (engine::GameObject* t = go->FindDescendant(topName)) top_ = t->GetComponent<engine::Collider2D>();
    trigger_ = GetComponent<engine::BoxCollider2D>();
    for (const auto& n : sideColliderNames)
        if (engine::GameObject* s = go->FindDescendant(n))
            if (auto* c = s->GetComponent<engine::Collider2D>()) sides_.push_back(c);
    if (top_ != nullptr) top_->SetEnabled(true);
    if (trigger_ != nullptr) trigger_->SetEnabled(true);
    SetSides(false);
}

void Elevator::SetSides(bool on) {
    for (auto* c : sides_) c->SetEnabled(on);
}

void Elevator::OnTriggerEnter2D(engine::Collider2D& other) {
    // boarded_ is never reset, so a second contact cannot schedule another start.
    if (boarded_ || !IsPlayerRoot(other.gameObject())) return;
    boarded_ = true;
    if (trigger_ != nullptr) trigger_->SetEnabled(false);
    if (top_ != nullptr) top_->SetEnabled(false);
    SetSides(true);
    Invoke("ElevatorStart", kStartDelay, [this] { isMoving = true; });
}

void Elevator::Update() {
    if (!isMoving || cabin_ == nullptr || destination_ == nullptr) return;
    engine::Vector2 to = destination_->transform().position();
    engine::Vector2 at = cabin_->transform().position();
    // Arrival is judged by height alone: a cabin less than 0.1 from the target height snaps to it,
    // whatever the sideways distance.
    if (std::fabs(to.y - at.y) >= kArriveHeight) {
        engine::Vector2 d = to - at;
        float step = moveSpeed * engine::Time::deltaTime();
        float len = d.Magnitude();
        // The last step is cut to the remaining distance so the cabin cannot overshoot. In this
        // branch len is at least kArriveHeight, so the division never meets zero.
        cabin_->transform().SetPosition(len <= step ? to : at + d * (step / len));
        return;
    }
    cabin_->transform().SetPosition(to);
    isMoving = false;
    SetSides(false);
    SetEnabled(false);
}

}  // namespace game
