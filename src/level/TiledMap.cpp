/*
 * Turns a parsed Tiled map into a TiledMap record, or into one error that names the file and the
 * place in the JSON. ParseTiledMap checks the map's own members first, then ReadLayers walks the
 * layer tree and fills map.layers. The small readers share one contract: an absent optional member
 * gives its fallback, while a present member of the wrong kind throws a Fault. Each takes the JSON
 * pointer of the enclosing object, so the pointer grows with the nesting and ends up in the error.
 * The first fault ends the read.
 */
#include "level/TiledMap.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonNumber.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Thrown by the readers below and turned into the caller's error in ParseTiledMap. The pointer
// names the faulty value or, when a member is missing, the object that lacks it.
struct Fault {
    std::string pointer, message;
};

// The result refers into j and lives no longer than the document. Only presence is checked here;
// the caller tests the type, and a null counts as present.
const Json& Need(const Json& j, const char* key, const std::string& at) {
    auto it = j.find(key);
    if (it == j.end()) throw Fault{at, std::string("missing member '") + key + "'"};
    return *it;
}

// Pixel coordinates and sizes beyond this are no map anyone drew; the world would not hold them.
constexpr double kMaxPixels = 1e7;

// The fallback covers absence only: a null or a quoted number is a fault even where the member is
// optional.
double Number(const Json& j, const char* key, const std::string& at, double fallback, bool required = false) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) throw Fault{at, std::string("missing member '") + key + "'"};
        return fallback;
    }
    if (!it->is_number()) throw Fault{at + "/" + key, "must be a number"};
    double v = it->get<double>();
    // NaN compares false with everything, so the range test alone would let it through.
    if (!std::isfinite(v) || std::fabs(v) > kMaxPixels)
        throw Fault{at + "/" + key, "number " + it->dump() + " is out of range (at most 10000000 pixels either way)"};
    return v;
}

// A size: a number not below 0.
double Size(const Json& j, const char* key, const std::string& at) {
    // An absent size reads as 0, so a negative one was really in the JSON and the j.at(key) in the
    // message finds it.
    double v = Number(j, key, at, 0);
    if (v < 0) throw Fault{at + "/" + key, "must not be below 0, not " + j.at(key).dump()};
    return v;
}

// An integer member that fits an int.
int Int(const Json& j, const char* key, const std::string& at, int fallback, bool required = false) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) throw Fault{at, std::string("missing member '") + key + "'"};
        return fallback;
    }
    // Converted only once the fault text came back empty, so a fraction or an oversized number is
    // reported instead of being cut to fit.
    if (std::string fault = engine::JsonNumberFault<int>(*it); !fault.empty()) throw Fault{at + "/" + key, fault};
    return engine::JsonNumberValue<int>(*it);
}

bool Flag(const Json& j, const char* key, const std::string& at, bool fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_boolean()) throw Fault{at + "/" + key, "must be true or false"};
    return it->get<bool>();
}

// A point's coordinate in pixels, within the range Number holds every map number to.
float Coordinate(const Json& j, const char* key, const std::string& at) {
    return static_cast<float>(Number(j, key, at, 0));
}

// Absent, null and "" all come back as empty text. Unlike the number and flag readers, this one
// does not treat null as a fault.
std::string Text(const Json& j, const char* key, const std::string& at) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_string()) throw Fault{at + "/" + key, "must be text"};
    return it->get<std::string>();
}

// Flattens each value to text, whatever its JSON type, so that a property has one form: true
// becomes "true", 3 becomes "3", 1.5 becomes "1.5". The name and value members are required, and
// list order is kept.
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
        // Unsigned comes before integer because nlohmann's is_number_integer also accepts unsigned
        // numbers; read as int64_t, those above 9223372036854775807 would turn negative.
        if (v.is_string())
            prop.text = v.get<std::string>();
        else if (v.is_boolean())
            prop.text = v.get<bool>() ? "true" : "false";
        else if (v.is_number_unsigned())
            prop.text = std::to_string(v.get<uint64_t>());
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

// An absent list gives no points, which is how an object without this shape reads. A point that
// lacks x or y gets 0 for it.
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

// Works depth first and appends to map.layers, so layers keep their document order and a group's
// children stand where the group stood.
void ReadLayers(const Json& list, const std::string& at, TiledMap& map) {
    if (!list.is_array()) throw Fault{at, "must be a list of layers"};
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& l = list[i];
        std::string here = at + "/" + std::to_string(i);
        if (!l.is_object()) throw Fault{here, "must be an object"};
        std::string type = Text(l, "type", here);
        if (type == "group") {
            // The group leaves no record of its own; its name, visibility and properties are not
            // read. The children's pointers still show the nesting, as in "/layers/2/layers/0".
            ReadLayers(Need(l, "layers", here), here + "/layers", map);
            continue;
        }
        TiledLayer layer;
        layer.name = Text(l, "name", here);
        layer.type = type;
        layer.pointer = here;
        layer.visible = Flag(l, "visible", here, true);
        layer.properties = Properties(l, here);
        if (type == "tilelayer") {
            layer.width = Int(l, "width", here, 0);
            layer.height = Int(l, "height", here, 0);
            if (layer.width < 0) throw Fault{here + "/width", "must not be below 0"};
            if (layer.height < 0) throw Fault{here + "/height", "must not be below 0"};
            // Infinite Tiled maps store "chunks" in place of "data", so their tile layers stop
            // here with the missing member.
            const Json& data = Need(l, "data", here);
            if (!data.is_array())
                throw Fault{here + "/data", "tile data must be a list (save the map with the CSV tile layer format)"};
            // Tile numbers need all 32 bits because Tiled keeps flip flags in the top ones: tile 1
            // flipped horizontally is 2147483649, which an int could not hold. Fractions are
            // turned away as well.
            for (const Json& t : data) {
                if ((!t.is_number_unsigned() && !t.is_number_integer()) ||
                    !engine::JsonNumberFault<uint32_t>(t).empty())
                    throw Fault{here + "/data", "must hold tile numbers"};
                layer.data.push_back(engine::JsonNumberValue<uint32_t>(t));
            }
            // Widened before multiplying, since 65536 by 65536 is already past a 32-bit int. The
            // checks above keep a width of -1 from becoming a huge count in the cast. Later reads
            // by row and column rely on this exact size.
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
                // An object must have id, x and y. The rest may be left out: sizes and rotation
                // become 0, the shape flags false, and visible true.
                obj.id = Int(o, "id", oat, 0, true);
                obj.name = Text(o, "name", oat);
                obj.type = Text(o, "type", oat);
                // A filled "type" wins when both members are present; "class" is looked at only
                // when it is empty.
                if (obj.type.empty()) obj.type = Text(o, "class", oat);
                obj.x = Number(o, "x", oat, 0, true);
                obj.y = Number(o, "y", oat, 0, true);
                obj.width = Size(o, "width", oat);
                obj.height = Size(o, "height", oat);
                obj.rotation = Number(o, "rotation", oat, 0);
                obj.point = Flag(o, "point", oat, false);
                obj.ellipse = Flag(o, "ellipse", oat, false);
                obj.visible = Flag(o, "visible", oat, true);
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

// With duplicate names the first one wins, and case counts. The pointer leads into props, so it
// must not outlive that vector or a change to it.
const TiledProperty* FindProperty(const std::vector<TiledProperty>& props, const std::string& name) {
    for (const auto& p : props)
        if (p.name == name) return &p;
    return nullptr;
}

// On success error is left untouched, so callers test the result first. On failure the half-filled
// map is dropped.
std::optional<TiledMap> ParseTiledMap(const Json& json, const std::string& file, engine::JsonError& error) {
    try {
        if (!json.is_object()) throw Fault{"", "a map must be a JSON object"};
        TiledMap map;
        std::string orientation = Text(json, "orientation", "");
        if (!orientation.empty() && orientation != "orthogonal")
            throw Fault{"/orientation", "only orthogonal maps are played, not '" + orientation + "'"};
        map.width = Int(json, "width", "", 0);
        map.height = Int(json, "height", "", 0);
        map.tileWidth = Int(json, "tilewidth", "", 32);
        map.tileHeight = Int(json, "tileheight", "", 32);
        // A missing width or height was read as 0 and is caught here, while a missing tile size
        // has already become 32.
        if (map.width <= 0 || map.height <= 0 || map.tileWidth <= 0 || map.tileHeight <= 0)
            throw Fault{"", "width, height, tilewidth and tileheight must be above 0"};
        // Both products are taken as double, because two large ints could overflow before the
        // limit was ever compared. A map 400 tiles wide with 32-pixel tiles measures 12800.
        if (map.PixelHeight() > kMaxPixels || static_cast<double>(map.width) * map.tileWidth > kMaxPixels)
            throw Fault{"", "the map is larger than 10000000 pixels"};
        map.backgroundColor = Text(json, "backgroundcolor", "");
        map.properties = Properties(json, "");
        ReadLayers(Need(json, "layers", ""), "/layers", map);
        return map;
    } catch (const Fault& f) {
        // Fault does not derive from std::exception, so it needs its own handler; the one below
        // takes what the JSON and standard libraries throw.
        error = {file, f.pointer, f.message};
    } catch (const std::exception& e) {
        error = engine::JsonErrorFromException(file, "", e);
    }
    return std::nullopt;
}

std::optional<engine::Color> ParseTiledColor(const std::string& text) {
    // The length test comes first so that text[0] exists. It also limits v to eight hex digits,
    // which exactly fill its 32 bits.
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
    // Six digits mean fully opaque. With eight, the top byte is alpha: "#80ff0000" gives 128/255,
    // about 0.5, over pure red.
    float a = 1;
    if (text.size() == 9) {
        a = static_cast<float>((v >> 24) & 0xFF) / 255.0f;
        v &= 0xFFFFFF;
    }
    return engine::Color{static_cast<float>((v >> 16) & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
                         static_cast<float>(v & 0xFF) / 255.0f, a};
}

}  // namespace game
