/*
 * Two one-shot triggers set off by the soldier. The first switches scene objects and moves the
 * camera's left margin within the contact call itself. The second only raises a flag on contact,
 * and its Update then slides the parent door up frame by frame before showing the listed objects.
 * Both disable their own colliders once set off.
 */
#include "level/triggers/TriggerLockType2.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/StaticValue.h"
#include "level/CameraFollow.h"
#include "level/triggers/SceneObjects.h"

namespace game {

namespace {
// This trigger alone reads the tag on the touching collider's own object.
bool IsSoldierCollider(const engine::Collider2D& other) {
    // A collider on an untagged child of the soldier does not count here, unlike in IsSoldierRoot.
    return other.gameObject()->CompareTag(StaticValue::TAG_PLAYER);
}
bool IsSoldierRoot(const engine::Collider2D& other) {
    const engine::GameObject* g = other.gameObject();
    while (g->parent() != nullptr) g = g->parent();
    return g->CompareTag(StaticValue::TAG_PLAYER);
}
}  // namespace

void TriggerLockType2::Configure(const engine::Json& f) {
    // The value must be an array of strings; the JSON library throws on any other type.
    if (auto it = f.find("objShow"); it != f.end()) objShow = it->get<std::vector<std::string>>();
    if (auto it = f.find("objHide"); it != f.end()) objHide = it->get<std::vector<std::string>>();
    cameraMarginPoint = engine::ReadVector2(f, "cameraMarginPoint", cameraMarginPoint);
}

void TriggerLockType2::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!fired && IsSoldierCollider(other)) Fire();
}

void TriggerLockType2::Fire() {
    if (fired) return;
    // Fire is public, so the flag is kept here as well as tested in the contact handler.
    fired = true;
    SetObjectsShown(objShow, true);
    SetObjectsShown(objHide, false);
    if (CameraFollow* cam = CameraFollow::Current()) cam->SetMarginLeft(cameraMarginPoint.x);
    for (auto* c : gameObject()->GetComponents<engine::Collider2D>()) c->SetEnabled(false);
}

// ---- automatic door ----

void LabAutoDoorSensor::Configure(const engine::Json& f) {
    if (auto it = f.find("objectShowWhenOpen"); it != f.end()) objectShowWhenOpen = it->get<std::vector<std::string>>();
}

engine::GameObject* LabAutoDoorSensor::door() const {
    // The sensor has to be a direct child of the door it opens.
    return gameObject()->parent();
}

void LabAutoDoorSensor::Awake() {
    if (engine::GameObject* d = door()) {
        // The target is fixed once from the door's starting place: a door at y 1 opens to y 3.35.
        engine::Vector2 p = d->transform().position();
        doorDestination = {p.x, p.y + kRise};
    }
    ShowObjects(false);
}

void LabAutoDoorSensor::ShowObjects(bool show) {
    SetObjectsShown(objectShowWhenOpen, show);
}

void LabAutoDoorSensor::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isOpeningDoor || isOpen || !IsSoldierRoot(other)) return;
    isOpeningDoor = true;
    for (auto* c : gameObject()->GetComponents<engine::Collider2D>()) c->SetEnabled(false);
    // The door plays no sound of its own: the opening is silent.
}

void LabAutoDoorSensor::Update() {
    if (!isOpeningDoor) return;
    engine::GameObject* d = door();
    // With no parent there is nothing to slide, so the opening ends and isOpen stays false.
    if (d == nullptr) {
        isOpeningDoor = false;
        return;
    }
    engine::Vector2 p = d->transform().position();
    engine::Vector2 step = doorDestination - p;
    // Within 0.1 the door snaps to its target, and only then do the listed objects appear.
    if (step.Magnitude() <= kArrive) {
        d->transform().SetPosition(doorDestination);
        isOpeningDoor = false;
        isOpen = true;
        ShowObjects(true);
        return;
    }
    float move = kSpeed * engine::Time::deltaTime();
    // At speed 2 a 0.02 s frame moves the door 0.04 units; a longer frame is cut off at the
    // target.
    d->transform().SetPosition(step.Magnitude() <= move ? doorDestination : p + step.Normalized() * move);
}

}  // namespace game
