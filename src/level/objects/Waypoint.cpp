/*
 * Reads a waypoint's action by name, keeping the current value if none parses.
 */
#include "level/objects/Waypoint.h"

#include <nlohmann/json.hpp>

namespace game {

void Waypoint::Configure(const engine::Json& f) {
    if (auto it = f.find("action"); it != f.end() && it->is_string())
        if (auto a = ParseEnum<WaypointAction>(it->get<std::string>())) action = *a;
}

}  // namespace game
