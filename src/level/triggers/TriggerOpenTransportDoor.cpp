/*
 * Takes the soldier through a pair of doors to another point of the map. Awake starts the first
 * door opening, and Update enables the child trigger once it is open. That trigger calls Enter,
 * which switches scene objects and hands two callbacks to the screen fade: one moves the soldier
 * and the camera margins, the other lets Update close the end door.
 */
#include "level/triggers/TriggerOpenTransportDoor.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/StaticValue.h"
#include "level/CameraFollow.h"
#include "level/Map.h"
#include "level/objects/LevelObjectServices.h"
#include "level/triggers/SceneObjects.h"

namespace game {

namespace {
void EnableTrigger(engine::GameObject* g, bool on) {
    if (g == nullptr) return;
    for (auto* c : g->GetComponents<engine::Collider2D>()) c->SetEnabled(on);
}
}  // namespace

void TriggerOpenTransportDoor::Configure(const engine::Json& f) {
    using engine::Read;
    startDoorName = Read<std::string>(f, "startDoor", startDoorName);
    endDoorName = Read<std::string>(f, "endDoor", endDoorName);
    triggerPlayerEnterName = Read<std::string>(f, "triggerPlayerEnter", triggerPlayerEnterName);
    wallLockLeftUpstairsName = Read<std::string>(f, "wallLockLeftUpstairs", wallLockLeftUpstairsName);
    startDoorOpenPosition = engine::ReadVector2(f, "startDoorOpenPosition", startDoorOpenPosition);
    endDoorOpenPosition = engine::ReadVector2(f, "endDoorOpenPosition", endDoorOpenPosition);
    playerPoint = engine::ReadVector2(f, "playerPoint", playerPoint);
    if (auto it = f.find("objectsHide"); it != f.end()) objectsHide = it->get<std::vector<std::string>>();
    if (auto it = f.find("objectsShow"); it != f.end()) objectsShow = it->get<std::vector<std::string>>();
}

engine::GameObject* TriggerOpenTransportDoor::Child(const std::string& name) const {
    return gameObject()->FindDescendant(name);
}

void TriggerOpenTransportDoor::Awake() {
    // Keeps the soldier from entering until Update has finished opening the start door.
    EnableTrigger(Child(triggerPlayerEnterName), false);
    if (engine::GameObject* d = Child(startDoorName)) startDoorClosedPosition = d->transform().position();
    // Recorded before Enter moves the end door to its open position, since this is where Update
    // later returns it.
    if (engine::GameObject* d = Child(endDoorName)) endDoorClosedPosition = d->transform().position();
    isOpeningDoor = true;
}

bool TriggerOpenTransportDoor::MoveDoor(engine::GameObject* door, engine::Vector2 to) {
    // A missing door counts as arrived, so the player trigger is still enabled when there is no
    // start door to open.
    if (door == nullptr) return true;
    engine::Vector2 p = door->transform().position();
    // Only height is compared, so a door within 0.1 of the target height snaps to the full target,
    // sideways offset included.
    if (std::fabs(p.y - to.y) <= kArrive) {
        door->transform().SetPosition(to);
        return true;
    }
    engine::Vector2 d = to - p;
    float step = kDoorSpeed * engine::Time::deltaTime();
    door->transform().SetPosition(d.Magnitude() <= step ? to : p + d.Normalized() * step);
    return false;
}

void TriggerOpenTransportDoor::Update() {
    // MoveDoor has side effects: the flag is tested first so that the door moves only while it is
    // opening.
    if (isOpeningDoor && MoveDoor(Child(startDoorName), startDoorOpenPosition)) {
        isOpeningDoor = false;
        EnableTrigger(Child(triggerPlayerEnterName), true);
    }
    if (isClosingDoor && MoveDoor(Child(endDoorName), endDoorClosedPosition)) isClosingDoor = false;
}

void TriggerOpenTransportDoor::Enter(engine::GameObject* soldier) {
    if (isUsed) return;
    // Set before anything else happens, so later calls cannot start a second transfer.
    isUsed = true;
    // The fade may call back after this function returns, so the soldier is held by a handle and
    // looked up again then.
    soldier_ = engine::Handle<engine::GameObject>(soldier);
    EnableTrigger(Child(triggerPlayerEnterName), false);
    SetObjectsShown(objectsHide, false);
    SetObjectsShown(objectsShow, true);
    // Placed open at once, with no slide, so the end door has a distance to travel when it closes.
    if (engine::GameObject* d = Child(endDoorName)) d->transform().SetPosition(endDoorOpenPosition);
    auto toBlack = [this] {
        if (engine::GameObject* s = soldier_.Get()) s->transform().SetPosition(playerPoint);
        if (Map* map = engine::SceneManager::ActiveScene().FindObjectOfType<Map>()) map->SetDefaultMapMargin();
        // The left margin comes after the map's defaults, so the wall's x is the value that
        // stands. Without the wall object the defaults remain.
        if (CameraFollow* cam = CameraFollow::Current())
            if (engine::GameObject* w = Child(wallLockLeftUpstairsName))
                cam->SetMarginLeft(w->transform().position().x);
    };
    // Closing waits for the end of the fade; Update does the actual moving.
    auto done = [this] { isClosingDoor = true; };
    // The run's screen fade (at once without one).
    LevelObjectServices::Current().FadePingPong(kFadeTime, toBlack, done);
}

void TransportDoorEnter::OnTriggerEnter2D(engine::Collider2D& other) {
    // The tag is tested on the topmost object, and that object is what gets moved, so the soldier
    // travels whole whichever collider touched.
    engine::GameObject* root = other.gameObject()->root();
    if (root == nullptr || !root->CompareTag(StaticValue::TAG_PLAYER)) return;
    if (auto* door = gameObject()->GetComponentInParent<TriggerOpenTransportDoor>()) door->Enter(root);
}

}  // namespace game
