/*
 * Slides the middle and far layers against the camera's horizontal travel, at a set speed per
 * second rather than in proportion to the distance the camera covered. Start switches the
 * component off when no layer holds an object. Update waits out a delay, then compares the camera
 * with lastCameraX and hands each layer's step to Move, which shifts and wraps the objects.
 */
#include "level/ParalaxObject.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/resources/JsonUtil.h"
#include "level/CameraFollow.h"

namespace game {

void ParalaxObject::Start() {
    if (nearObjects.empty() && middleObjects.empty() && farObjects.empty()) {
        SetEnabled(false);
        return;
    }
    if (CameraFollow* cam = CameraFollow::Current()) lastCameraX = cam->transform().position().x;
}

void ParalaxObject::Update() {
    CameraFollow* cam = CameraFollow::Current();
    if (cam == nullptr) return;
    float camX = cam->transform().position().x;
    if (!ready_) {
        // lastCameraX follows the camera during the delay, so where it settles at first is not
        // taken for movement.
        waited_ += engine::Time::deltaTime();
        ready_ = waited_ >= kStartDelay;
        lastCameraX = camX;
        return;
    }
    // A skipped step leaves lastCameraX alone, so slow drift adds up: a move of 0.015 is ignored,
    // a second one makes 0.03 and passes.
    if (cam->target() == nullptr || std::fabs(camX - lastCameraX) <= kMinCameraMove) return;
    float sign = camX > lastCameraX ? 1.0f : -1.0f;
    lastCameraX = camX;
    float dt = engine::Time::deltaTime();
    Move(middleObjects, -sign * middleSpeed * dt);
    Move(farObjects, -sign * farSpeed * dt);
}

void ParalaxObject::Move(std::vector<engine::Handle<engine::GameObject>>& objects, float dx) {
    for (const auto& h : objects) {
        engine::GameObject* g = h.Get();
        if (g == nullptr) continue;
        engine::Vector2 p = g->transform().localPosition();
        p.x += dx;
        // Needs endPoint below startPoint. The overshoot is dropped: the object lands exactly on
        // the other end.
        if (p.x < endPoint)
            p.x = startPoint;
        else if (p.x > startPoint)
            p.x = endPoint;
        g->transform().SetLocalPosition(p);
    }
}

void ParalaxObject::Configure(const engine::Json& f) {
    nearSpeed = engine::Read(f, "nearSpeed", nearSpeed);
    middleSpeed = engine::Read(f, "middleSpeed", middleSpeed);
    farSpeed = engine::Read(f, "farSpeed", farSpeed);
    endPoint = engine::Read(f, "endPoint", endPoint);
    startPoint = engine::Read(f, "startPoint", startPoint);
}

}  // namespace game
