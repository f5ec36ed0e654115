#pragma once
// A map object of a kind the loader does not build itself, kept as data for the feature that
// does (spawners, houses, level objects). Positions are in world units.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct MapObjectData {
    int id = 0;
    std::string name;
    std::string type;
    std::string layer;           // the object layer it sits on
    engine::Vector2 position{};  // centre of a rectangle, the point of a point, the origin of a polygon
    engine::Vector2 size{};
    float rotation = 0;                   // degrees, counter-clockwise
    std::vector<engine::Vector2> points;  // polygon or polyline, relative to position
    // Custom properties as written: name -> value text ("true", "3", "1.5", "#ff0000").
    std::vector<std::pair<std::string, std::string>> properties;

    const std::string* Property(const std::string& key) const {
        for (const auto& [k, v] : properties)
            if (k == key) return &v;
        return nullptr;
    }
};

}  // namespace game
