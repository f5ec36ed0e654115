#pragma once
// A label the level author puts on a waypoint; nothing in the game reads it.
#include "engine/core/Component.h"
#include "foundation/GameEnums.h"

namespace game {

class Waypoint : public engine::Component {
public:
    WaypointAction action{};
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "Waypoint"; }
};

}  // namespace game
