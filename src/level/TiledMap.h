#pragma once
// A map file in Tiled's JSON format (.tmj), read into plain records: layers (tile layers, object
// groups, nested groups flattened), objects with their shapes and custom properties. Pixel
// coordinates as written (y grows downward); MapLoader turns them into world units.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/resources/JsonError.h"

namespace game {

struct TiledProperty {
    std::string name;
    std::string type = "string";  // string, int, float, bool, color, file, object, class
    std::string text;             // the value as text ("true", "3", "1.5", "#ff00ff00")
};

struct TiledObject {
    int id = 0;
    std::string name;
    std::string type;                                          // "type" (older files) or "class"
    double x = 0, y = 0, width = 0, height = 0, rotation = 0;  // rotation: degrees clockwise
    bool point = false, ellipse = false, visible = true;
    std::vector<engine::Vector2> polygon;  // relative to (x, y)
    std::vector<engine::Vector2> polyline;
    std::vector<TiledProperty> properties;
    std::string layer;
    std::string pointer;  // JSON pointer of the object, for messages
};

struct TiledLayer {
    std::string name;
    std::string type;  // "tilelayer" or "objectgroup"
    bool visible = true;
    int width = 0, height = 0;
    std::vector<uint32_t> data;  // tile ids, row by row (tile layers)
    std::vector<TiledObject> objects;
    std::vector<TiledProperty> properties;
    std::string pointer;
};

struct TiledMap {
    int width = 0, height = 0, tileWidth = 32, tileHeight = 32;
    std::string backgroundColor;  // "#rrggbb" or "#aarrggbb"; empty when unset
    std::vector<TiledProperty> properties;
    std::vector<TiledLayer> layers;

    double PixelHeight() const { return static_cast<double>(height) * tileHeight; }
};

const TiledProperty* FindProperty(const std::vector<TiledProperty>& props, const std::string& name);

std::optional<TiledMap> ParseTiledMap(const nlohmann::ordered_json& json, const std::string& file,
                                      engine::JsonError& error);

// Tiled's colour text: "#rrggbb" or "#aarrggbb" (alpha first). None for other text.
std::optional<engine::Color> ParseTiledColor(const std::string& text);

}  // namespace game
