/*
 * Turns the player's first touch of a trigger area into one map action. Start fills in what the
 * action needs, either the zone or the pack number, according to the trigger type, so the type
 * must be set before then. A touch goes through Fire, which switches the object off and then posts
 * an event, locks the current zone or asks the run for enemies.
 */
#include "level/MapTriggerPoint.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/JsonNumber.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "level/Map.h"
#include "level/MapRun.h"
#include "level/Zone.h"

namespace game {

void MapTriggerPoint::Start() {
    if (triggerType == MapTriggerPointType::EnterZone && !mainZone.IsValid()) {
        // Only the direct parent is searched, and a zone that was already assigned is kept.
        if (engine::GameObject* p = gameObject()->parent())
            if (Zone* z = p->GetComponent<Zone>()) mainZone = engine::Handle<Zone>(z);
    }
    if (triggerType == MapTriggerPointType::LoadNextEnemyPack && nextZoneId == 0) {
        const std::string& n = gameObject()->name();
        // Reads the leading digits, so "12 left" gives 12; a name that starts with a letter leaves
        // the number at 0.
        std::from_chars(n.data(), n.data() + n.size(), nextZoneId);
    }
}

void MapTriggerPoint::OnTriggerEnter2D(engine::Collider2D& other) {
    // The tag is tested on the root, so a collider on a child object of the player counts too.
    engine::GameObject* root = other.gameObject()->root();
    // Only the soldier uses the trigger up: an enemy walking through must not spend it.
    if (root == nullptr || !root->CompareTag(StaticValue::TAG_PLAYER)) return;
    Fire();
}

void MapTriggerPoint::Fire() {
    if (!gameObject()->activeInHierarchy()) return;
    // Switched off before the action, so a further call stops at the check above. The trigger is
    // spent even if its zone, map or run is not found.
    gameObject()->SetActive(false);
    switch (triggerType) {
        case MapTriggerPointType::EnterZone:
            if (Zone* z = mainZone.Get())
                EventDispatcher::Instance().PostEvent<EventID::EnterZone>(this, z->id);
            else
                engine::Log::Error("Main zone NULL");
            break;
        case MapTriggerPointType::LockZone:
            if (Map* map = gameObject()->GetComponentInParent<Map>()) map->LockCurrentZone();
            break;
        case MapTriggerPointType::LoadNextEnemyPack:
            if (Map* map = gameObject()->GetComponentInParent<Map>())
                if (MapRun* run = map->run()) run->CreateEnemyInZone(nextZoneId);
            break;
    }
}

void MapTriggerPoint::Configure(const engine::Json& f) {
    if (auto it = f.find("triggerType"); it != f.end() && it->is_number_integer()) {
        int v = engine::ReadJsonNumber<int>(*it);
        // A number outside the enum is ignored and the current type stays.
        if (IsDefined<MapTriggerPointType>(v)) triggerType = static_cast<MapTriggerPointType>(v);
    }
}

}  // namespace game
