#pragma once
// A trigger area of the map that reacts to the soldier once: enter a zone, lock the current
// zone, or bring the next pack of enemies.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/GameEnums.h"

namespace game {

class Zone;

class MapTriggerPoint : public engine::Component {
public:
    MapTriggerPointType triggerType = MapTriggerPointType::EnterZone;
    engine::Handle<Zone> mainZone;  // EnterZone: the zone this trigger opens (its parent)
    int nextZoneId = 0;             // LoadNextEnemyPack: the pack number, read from the name

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "MapTriggerPoint"; }

    // Runs the action as if the soldier had touched it (and deactivates the trigger).
    void Fire();
};

}  // namespace game
