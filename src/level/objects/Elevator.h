#pragma once
// A lift that runs once: the soldier steps on its trigger, the side rails close, and a second
// later the cabin rises (or sinks) to its destination, where it stops and opens again.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

class Elevator : public engine::Component {
public:
    static constexpr float kStartDelay = 1;
    static constexpr float kArriveHeight = 0.1f;

    std::string destinationName = "Destination", topName = "Top", baseElevatorName = "Cabin";
    std::vector<std::string> sideColliderNames;
    float moveSpeed = 1;
    bool isMoving = false;

    engine::GameObject* cabin() const { return cabin_; }
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "Elevator"; }

private:
    void SetSides(bool on);
    engine::GameObject *destination_ = nullptr, *cabin_ = nullptr;
    engine::Collider2D *top_ = nullptr, *trigger_ = nullptr;
    std::vector<engine::Collider2D*> sides_;
    bool boarded_ = false;
};

}  // namespace game
