/*
 * Trails the player unit along x only, keeping its own height and copying the player's depth,
 * while boat events change the gap that Update steers towards.
 */
#include "vehicles/ChasingSubmarine.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/EventDispatcherExtension.h"
#include "vehicles/RideServices.h"

namespace game {

void ChasingSubmarine::Configure(const engine::Json& f) {
    defaultOffset = engine::Read<float>(f, "defaultOffset", defaultOffset);
    // Read after defaultOffset, so a template that gives only defaultOffset also starts at that
    // distance.
    offset = engine::Read<float>(f, "offset", defaultOffset);
}

void ChasingSubmarine::Awake() {
    RegisterListener<EventID::BoatTriggerObstacle>(this, [this] { GetCloser(); });
    RegisterListener<EventID::BoatStop>(this, [this] { Stop(); });
}

void ChasingSubmarine::OnDestroy() {
    EventDispatcher::Instance().RemoveListeners(this);
}

void ChasingSubmarine::Update() {
    engine::Component* player = RideServices::Current().Player();
    if (player == nullptr) return;
    engine::Vector2 p = player->transform().position();
    engine::Vector2 at = transform().position();
    engine::Vector2 target{p.x - offset, at.y};
    // A share of the remaining gap: a 0.02 s frame closes 3% of it. The clamp stops a very long
    // frame from overshooting.
    float f = std::clamp(kFollowRate * engine::Time::deltaTime(), 0.0f, 1.0f);
    transform().SetPosition(at + (target - at) * f);
    transform().SetLocalZ(player->transform().z());
}

}  // namespace game
