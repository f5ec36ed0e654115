#pragma once
// Background layers that scroll against the camera: middle and far objects slide the other way
// as the camera moves (far ones faster apart from the foreground, by their speeds) and wrap
// between the start and end points; near objects stay put.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class ParalaxObject : public engine::Component {
public:
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kMinCameraMove = 0.02f;

    float nearSpeed = 0, middleSpeed = 0.5f, farSpeed = 1;
    float endPoint = 0, startPoint = 0;  // x: objects past the end (left) wrap to the start, and back
    std::vector<engine::Handle<engine::GameObject>> nearObjects, middleObjects, farObjects;
    float lastCameraX = 0;

    void Start() override;
    void Update() override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "ParalaxObject"; }

private:
    void Move(std::vector<engine::Handle<engine::GameObject>>& objects, float dx);
    float waited_ = 0;
    bool ready_ = false;
};

}  // namespace game
