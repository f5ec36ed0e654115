#include "level/TiledMap.h"

#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

namespace game {
namespace {

using Json = nlohmann::ordered_json;

struct Fault {
    std::string pointer, message;
};

const Json& Need(const Json& j, const char* key, const std::string& at) {
    auto it = j.find(key);
    if (it == j.end()) throw Fault{at, std::string("missing member '") + key + "'"};
    return *it;
}

double Number(const Json& j, const char* key, const std::string& at, double fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) throw Fault{at + "/" + key, "must be a number"};
    return it->get<double>();
}

// A position, size or angle in pixels or degrees: within ten million, so that it stays finite and
// exact enough as a float in world units.
float Coordinate(const Json& j, const char* key, const std::string& at) {
    double v = Number(j, key, at, 0);
    if (!(std::fabs(v) <= 1e7)) throw Fault{at + "/" + key, "must be a number from -10000000 to 10000000"};
    return static_cast<float>(v);
}

// A whole number from `min` to the largest int (sizes, counts, ids).
int Whole(const Json& j, const char* key, const std::string& at, int fallback, int min = INT_MIN) {
    double v = Number(j, key, at, fallback);
    if (v != std::floor(v) || v < min || v > INT_MAX)
        throw Fault{at + "/" + key,
                    "must be a whole number from " + std::to_string(min) + " to " + std::to_string(INT_MAX)};
    return static_cast<int>(v);
}

std::string Text(const Json& j, const char* key, const std::string& at) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_string()) throw Fault{at + "/" + key, "must be text"};
    return it->get<std::string>();
}

std::vector<TiledProperty> Properties(const Json& j, const std::string& at) {
    std::vector<TiledProperty> out;
    auto it = j.find("properties");
    if (it == j.end()) return out;
    if (!it->is_array()) throw Fault{at + "/properties", "must be a list of {name, type, value}"};
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& p = (*it)[i];
        std::string here = at + "/properties/" + std::to_string(i);
        if (!p.is_object()) throw Fault{here, "must be an object"};
        TiledProperty prop;
        const Json& name = Need(p, "name", here);
        if (!name.is_string()) throw Fault{here + "/name", "must be text"};
        prop.name = name.get<std::string>();
        prop.type = Text(p, "type", here);
        if (prop.type.empty()) prop.type = "string";
        const Json& v = Need(p, "value", here);
        if (v.is_string())
            prop.text = v.get<std::string>();
        else if (v.is_boolean())
            prop.text = v.get<bool>() ? "true" : "false";
        else if (v.is_number_integer())
            prop.text = std::to_string(v.get<int64_t>());
        else if (v.is_number())
            prop.text = v.dump();
        else
            prop.text = v.dump();  // class values stay as their JSON text
        out.push_back(std::move(prop));
    }
    return out;
}

std::vector<engine::Vector2> Points(const Json& j, const char* key, const std::string& at) {
    std::vector<engine::Vector2> out;
    auto it = j.find(key);
    if (it == j.end()) return out;
    if (!it->is_array()) throw Fault{at + "/" + key, "must be a list of points"};
    for (size_t i = 0; i < it->size(); ++i) {
        std::string here = at + "/" + key + "/" + std::to_string(i);
        const Json& p = (*it)[i];
        if (!p.is_object()) throw Fault{here, "must be {x, y}"};
        out.push_back({Coordinate(p, "x", here), Coordinate(p, "y", here)});
    }
    return out;
}

void ReadLayers(const Json& list, const std::string& at, TiledMap& map) {
    if (!list.is_array()) throw Fault{at, "must be a list of layers"};
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& l = list[i];
        std::string here = at + "/" + std::to_string(i);
        if (!l.is_object()) throw Fault{here, "must be an object"};
        std::string type = Text(l, "type", here);
        if (type == "group") {
            ReadLayers(Need(l, "layers", here), here + "/layers", map);
            continue;
        }
        TiledLayer layer;
        layer.name = Text(l, "name", here);
        layer.type = type;
        layer.pointer = here;
        layer.visible = l.value("visible", true);
        layer.properties = Properties(l, here);
        if (type == "tilelayer") {
            layer.width = Whole(l, "width", here, 0, 0);
            layer.height = Whole(l, "height", here, 0, 0);
            const Json& data = Need(l, "data", here);
            if (!data.is_array())
                throw Fault{here + "/data", "tile data must be a list (save the map with the CSV tile layer format)"};
            for (const Json& t : data) {
                if (!t.is_number_unsigned() && !t.is_number_integer())
                    throw Fault{here + "/data", "must hold tile numbers"};
                layer.data.push_back(static_cast<uint32_t>(t.get<int64_t>()));
            }
            if (layer.data.size() != static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height))
                throw Fault{here + "/data", "holds " + std::to_string(layer.data.size()) + " tiles, the layer is " +
                                                std::to_string(layer.width) + "x" + std::to_string(layer.height)};
        } else if (type == "objectgroup") {
            const Json& objects = Need(l, "objects", here);
            if (!objects.is_array()) throw Fault{here + "/objects", "must be a list"};
            for (size_t k = 0; k < objects.size(); ++k) {
                const Json& o = objects[k];
                std::string oat = here + "/objects/" + std::to_string(k);
                if (!o.is_object()) throw Fault{oat, "must be an object"};
                TiledObject obj;
                obj.pointer = oat;
                obj.layer = layer.name;
                obj.id = Whole(o, "id", oat, 0);
                obj.name = Text(o, "name", oat);
                obj.type = Text(o, "type", oat);
                if (obj.type.empty()) obj.type = Text(o, "class", oat);
                obj.x = Coordinate(o, "x", oat);
                obj.y = Coordinate(o, "y", oat);
                obj.width = Coordinate(o, "width", oat);
                obj.height = Coordinate(o, "height", oat);
                obj.rotation = Coordinate(o, "rotation", oat);
                obj.point = o.value("point", false);
                obj.ellipse = o.value("ellipse", false);
                obj.visible = o.value("visible", true);
                obj.polygon = Points(o, "polygon", oat);
                obj.polyline = Points(o, "polyline", oat);
                obj.properties = Properties(o, oat);
                layer.objects.push_back(std::move(obj));
            }
        }
        // Image layers and others carry nothing the game builds.
        map.layers.push_back(std::move(layer));
    }
}

}  // namespace

const TiledProperty* FindProperty(const std::vector<TiledProperty>& props, const std::string& name) {
    for (const auto& p : props)
        if (p.name == name) return &p;
    return nullptr;
}

std::optional<TiledMap> ParseTiledMap(const Json& json, const std::string& file, engine::JsonError& error) {
    try {
        if (!json.is_object()) throw Fault{"", "a map must be a JSON object"};
        TiledMap map;
        std::string orientation = Text(json, "orientation", "");
        if (!orientation.empty() && orientation != "orthogonal")
            throw Fault{"/orientation", "only orthogonal maps are played, not '" + orientation + "'"};
        map.width = Whole(json, "width", "", 0);
        map.height = Whole(json, "height", "", 0);
        map.tileWidth = Whole(json, "tilewidth", "", 32);
        map.tileHeight = Whole(json, "tileheight", "", 32);
        if (map.width <= 0 || map.height <= 0 || map.tileWidth <= 0 || map.tileHeight <= 0)
            throw Fault{"", "width, height, tilewidth and tileheight must be above 0"};
        map.backgroundColor = Text(json, "backgroundcolor", "");
        map.properties = Properties(json, "");
        ReadLayers(Need(json, "layers", ""), "/layers", map);
        return map;
    } catch (const Fault& f) {
        error = {file, f.pointer, f.message};
    } catch (const std::exception& e) {
        error = engine::JsonErrorFromException(file, "", e);
    }
    return std::nullopt;
}

std::optional<engine::Color> ParseTiledColor(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    uint32_t v = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    float a = 1;
    if (text.size() == 9) {
        a = static_cast<float>((v >> 24) & 0xFF) / 255.0f;
        v &= 0xFFFFFF;
    }
    return engine::Color{static_cast<float>((v >> 16) & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
                         static_cast<float>(v & 0xFF) / 255.0f, a};
}

}  // namespace game
