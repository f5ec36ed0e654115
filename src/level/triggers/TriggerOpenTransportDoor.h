#pragma once
// The door that carries the soldier to the upper floor: the start door opens at once; when the
// soldier steps in, the screen goes black, he comes out at the upper point with the camera held
// upstairs, and the end door closes behind him.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class TriggerOpenTransportDoor : public engine::Component {
public:
    static constexpr float kDoorSpeed = 2, kArrive = 0.1f, kFadeTime = 2;
    std::string startDoorName = "StartDoor", endDoorName = "EndDoor", triggerPlayerEnterName = "TriggerPlayerEnter";
    std::string wallLockLeftUpstairsName = "WallLockLeftUpstairs";
    engine::Vector2 startDoorOpenPosition{}, endDoorOpenPosition{}, playerPoint{};
    std::vector<std::string> objectsHide, objectsShow;
    engine::Vector2 startDoorClosedPosition{}, endDoorClosedPosition{};
    bool isOpeningDoor = false, isClosingDoor = false, isUsed = false;

    void Awake() override;
    void Update() override;
    // The soldier stepped into the door (the child trigger tells it).
    void Enter(engine::GameObject* soldier);
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "TriggerOpenTransportDoor"; }

private:
    engine::GameObject* Child(const std::string& name) const;
    bool MoveDoor(engine::GameObject* door, engine::Vector2 to);
    engine::Handle<engine::GameObject> soldier_;
};

// The child trigger of the transport door.
class TransportDoorEnter : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    std::string_view TypeName() const override { return "TransportDoorEnter"; }
};

}  // namespace game
