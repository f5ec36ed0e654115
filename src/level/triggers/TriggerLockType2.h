#pragma once
// The upper-floor camera lock: when the soldier touches it, some objects appear, others go, and
// the camera's left limit moves to a point. Fires once.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class TriggerLockType2 : public engine::Component {
public:
    std::vector<std::string> objShow, objHide;  // object names in the scene
    engine::Vector2 cameraMarginPoint{};
    bool fired = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Fire();
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "TriggerLockType2"; }
};

// A door that slides up 2.35 units when the soldier comes near, then shows what was behind it.
class LabAutoDoorSensor : public engine::Component {
public:
    static constexpr float kRise = 2.35f, kSpeed = 2, kArrive = 0.1f;
    std::vector<std::string> objectShowWhenOpen;
    bool isOpeningDoor = false;
    bool isOpen = false;
    engine::Vector2 doorDestination{};

    engine::GameObject* door() const;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "LabAutoDoorSensor"; }

private:
    void ShowObjects(bool show);
};

}  // namespace game
