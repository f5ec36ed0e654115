/*
 * Turns a Tiled map into a Map in the scene, in two stages. Plan converts the parsed Tiled data
 * from pixels to metres, checks the stage's rules and fills a MapPlan of plain records without
 * creating a scene object; Instantiate then builds the game objects from that plan and repeats
 * none of the checks. The planning helpers throw Fault at the first problem, and Plan turns it
 * into one error text. Objects that refer to a zone by id are set aside until every layer has been
 * read. Load chains reading, parsing, planning and building.
 */
#include "level/MapLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "foundation/StaticValue.h"
#include "level/Map.h"
#include "level/MapTriggerPoint.h"
#include "level/ParalaxObject.h"
#include "level/Zone.h"

namespace game {
namespace {

using Piece = MapPlan::Piece;
using Solidity = MapPlan::Solidity;

// Fallback colours for objects and layers without a 'color' property. kBandColor serves
// backgrounds, decorations and parallax pieces alike.
constexpr engine::Color kGroundColor{0.46f, 0.34f, 0.22f, 1};
constexpr engine::Color kPlatformColor{0.58f, 0.50f, 0.38f, 1};
constexpr engine::Color kObstacleColor{0.36f, 0.36f, 0.40f, 1};
constexpr engine::Color kBandColor{0.70f, 0.82f, 0.95f, 1};
constexpr float kEdgeThickness = 0.2f;  // polygon ground: one thin box per edge

// Ends planning at the first problem. The message usually says only what is wrong; Plan catches it
// and puts the file and, where one is being read, the object in front.
struct Fault {
    std::string message;
};

// Converts Tiled pixels (y down, origin top-left) to world metres (y up, origin bottom-left).
struct Space {
    // Height of the whole map in pixels, needed to flip the y axis. Both this and ppm must be set
    // before the first conversion, since results already computed are not rescaled.
    double height = 0;
    float ppm = MapLoader::kPixelsPerMetre;
    // For positions only, because it applies the map height. With height 1000 and ppm 100, pixel
    // (250, 400) becomes (2.5, 6).
    engine::Vector2 World(double px, double py) const {
        return {static_cast<float>(px / ppm), static_cast<float>((height - py) / ppm)};
    }
    // A pixel offset rotated clockwise by `deg` (Tiled's sense), then turned into world metres.
    engine::Vector2 Offset(double ox, double oy, double deg) const {
        // Rotates while y still points down, then negates y, and leaves the map height out because
        // this is a difference between points. With ppm 100, the offset (100, 0) turned by 90
        // degrees becomes (0, -1): to the right turns into downwards.
        double r = deg * engine::kDeg2Rad;
        double rx = ox * std::cos(r) - oy * std::sin(r);
        double ry = ox * std::sin(r) + oy * std::cos(r);
        return {static_cast<float>(rx / ppm), static_cast<float>(-ry / ppm)};
    }
};

std::string Where(const std::string& file, const TiledObject& o) {
    return engine::Format("{0}: object {1} '{2}'", {file, o.id, o.name});
}

// Typed access to an object's, layer's or map's properties. An absent property gives the fallback,
// but one that is present and malformed throws a Fault, so a typing mistake in the map doesn't
// pass as the default. It holds a reference to the list, so the owner must outlive it.
struct Props {
    const std::vector<TiledProperty>& list;
    const TiledProperty* Find(const char* name) const { return FindProperty(list, name); }
    int Int(const char* name, int fallback) const {
        const TiledProperty* p = Find(name);
        if (p == nullptr) return fallback;
        try {
            size_t used = 0;
            int v = std::stoi(p->text, &used);
            // stoi stops quietly at the first character it can't use, so "12px" would read as 12;
            // comparing the used length with the text rejects it. Text with no number and numbers
            // out of range throw, and both end at the Fault below.
            if (used == p->text.size()) return v;
        } catch (const std::exception&) {
        }
        throw Fault{engine::Format("property '{0}' must be an int, not '{1}'", {name, p->text})};
    }
    float Float(const char* name, float fallback) const {
        const TiledProperty* p = Find(name);
        if (p == nullptr) return fallback;
        try {
            size_t used = 0;
            float v = std::stof(p->text, &used);
            // stof also accepts "inf" and "nan", which would spoil every position computed from
            // them, so only finite values pass.
            if (used == p->text.size() && std::isfinite(v)) return v;
        } catch (const std::exception&) {
        }
        throw Fault{engine::Format("property '{0}' must be a number, not '{1}'", {name, p->text})};
    }
    bool Bool(const char* name, bool fallback) const {
        const TiledProperty* p = Find(name);
        if (p == nullptr) return fallback;
        if (p->text == "true") return true;
        if (p->text == "false") return false;
        throw Fault{engine::Format("property '{0}' must be true or false, not '{1}'", {name, p->text})};
    }
    std::string Text(const char* name, const std::string& fallback) const {
        const TiledProperty* p = Find(name);
        return p == nullptr ? fallback : p->text;
    }
    engine::Color Colour(const char* name, engine::Color fallback) const {
        const TiledProperty* p = Find(name);
        if (p == nullptr) return fallback;
        auto c = ParseTiledColor(p->text);
        if (!c)
            throw Fault{
                engine::Format("property '{0}' must be a colour #rrggbb or #aarrggbb, not '{1}'", {name, p->text})};
        return *c;
    }
    template <class E>
    E Enum(const char* name, E fallback) const {
        const TiledProperty* p = Find(name);
        if (p == nullptr) return fallback;
        // Member names are tried first, then the member's number, so either spelling works in the
        // map. A number that matches no member falls through to the Fault, which lists the valid
        // names.
        if (auto e = ParseEnum<E>(p->text)) return *e;
        try {
            size_t used = 0;
            int v = std::stoi(p->text, &used);
            if (used == p->text.size() && IsDefined<E>(v)) return static_cast<E>(v);
        } catch (const std::exception&) {
        }
        std::string names;
        for (const auto& m : EnumMembers<E>()) names += (names.empty() ? "" : ", ") + std::string(m.name);
        throw Fault{engine::Format("property '{0}' must be one of {1}, not '{2}'", {name, names, p->text})};
    }
};

// The piece of a rectangle or polygon object; ellipses and points have no area.
Piece ShapePiece(const TiledObject& o, const Space& s, Solidity solidity, engine::Color colour, int order) {
    Piece p;
    p.name = o.name.empty() ? o.type : o.name;
    p.objectId = o.id;
    p.solidity = solidity;
    Props props{o.properties};
    p.color = props.Colour("color", colour);
    p.sortingOrder = props.Int("sortingOrder", order);
    // An object hidden in Tiled loses only its picture; its solidity is unaffected, which allows
    // invisible walls.
    p.art = props.Bool("art", true) && o.visible;
    if (o.ellipse) throw Fault{"ellipses are not built; use a rectangle or a polygon"};
    if (!o.polygon.empty()) {
        if (o.polygon.size() < 3) throw Fault{"a polygon needs at least 3 points"};
        // Tiled gives polygon points relative to the object's own position and rotates them about
        // it. That position becomes the centre, and the rotation goes into the points, so
        // p.rotation has to stay 0 or the shape would turn twice.
        p.center = s.World(o.x, o.y);
        p.rotation = 0;
        for (const auto& q : o.polygon) p.polygon.push_back(s.Offset(q.x, q.y, o.rotation));
        return p;
    }
    if (o.point || o.width <= 0 || o.height <= 0) throw Fault{"needs a width and a height above 0 (or a polygon)"};
    // Tiled places and rotates a rectangle about its top-left corner, while the piece is placed by
    // its centre, so half the size is rotated and added to the corner. An unrotated 200 x 100
    // rectangle at pixel (0, 0) with height 1000 and ppm 100 has its centre at (1, 9.5).
    p.center = s.World(o.x, o.y) + s.Offset(o.width / 2, o.height / 2, o.rotation);
    p.size = {static_cast<float>(o.width / s.ppm), static_cast<float>(o.height / s.ppm)};
    // Tiled turns clockwise and the world, with y up, counter-clockwise, hence the sign.
    p.rotation = static_cast<float>(-o.rotation);
    return p;
}

// The single world point an object stands for: its position when it is a point or has no area,
// otherwise the centre of its rectangle. A marker can therefore be drawn either way.
engine::Vector2 PointOf(const TiledObject& o, const Space& s) {
    if (o.point || o.width <= 0 || o.height <= 0) return s.World(o.x, o.y);
    return s.World(o.x, o.y) + s.Offset(o.width / 2, o.height / 2, o.rotation);
}

// An explicit 'collision' property wins over the layer's name. Without one, the name is searched
// for "Ground" before "Obstacle" and "Wall", so a layer called "Ground Wall" counts as ground, and
// a name with none of these words isn't solid.
Solidity TileLayerSolidity(const TiledLayer& l, const std::string& file) {
    Props props{l.properties};
    std::string c = props.Text("collision", "");
    if (c.empty()) {
        if (l.name.find("Ground") != std::string::npos) return Solidity::Ground;
        if (l.name.find("Obstacle") != std::string::npos || l.name.find("Wall") != std::string::npos)
            return Solidity::Obstacle;
        return Solidity::None;
    }
    if (c == "Ground") return Solidity::Ground;
    if (c == "Obstacle") return Solidity::Obstacle;
    if (c == "None") return Solidity::None;
    // This message starts with the file name because no object is being read at this point; Plan
    // recognises that prefix and doesn't add a second one.
    throw Fault{engine::Format("{0}: layer '{1}': property 'collision' must be Ground, Obstacle or None, not '{2}'",
                               {file, l.name, c})};
}

// Adds a tile layer to plan.solids whatever its solidity: a layer of solidity None goes through
// the same list and is later drawn without a collider.
void PlanTileLayer(const TiledLayer& l, const TiledMap& map, const Space& s, const std::string& file, MapPlan& plan) {
    Solidity solidity = TileLayerSolidity(l, file);
    engine::Color colour =
        Props{l.properties}.Colour("color", solidity == Solidity::Obstacle ? kObstacleColor : kGroundColor);
    // One box per horizontal run of tiles keeps the world small.
    for (int row = 0; row < l.height; ++row) {
        int col = 0;
        while (col < l.width) {
            // Cells are stored row by row and 0 means an empty cell, so data must hold width *
            // height entries.
            if (l.data[static_cast<size_t>(row * l.width + col)] == 0) {
                ++col;
                continue;
            }
            // The run ends at the first empty cell or at the end of the row, and col is left there
            // for the outer loop. The row 0 1 1 1 0 1 gives two boxes, three tiles and one tile
            // wide.
            int start = col;
            while (col < l.width && l.data[static_cast<size_t>(row * l.width + col)] != 0) ++col;
            Piece p;
            p.name = engine::Format("{0} row {1}", {l.name, row});
            p.solidity = solidity;
            // Computed in doubles from the tile indices, not added up along the row. With 32-pixel
            // tiles, a run from column 1 up to column 4 starts at 32, is 96 wide and has its
            // centre at 80.
            double px = static_cast<double>(start) * map.tileWidth, py = static_cast<double>(row) * map.tileHeight;
            double w = static_cast<double>(col - start) * map.tileWidth, h = map.tileHeight;
            p.center = s.World(px + w / 2, py + h / 2);
            p.size = {static_cast<float>(w / s.ppm), static_cast<float>(h / s.ppm)};
            p.color = colour;
            p.art = l.visible;
            plan.solids.push_back(std::move(p));
        }
    }
}

// Copies an object into plain data for the placers. Properties stay as text, so a wrong value in
// one is not noticed while planning.
MapObjectData ObjectToPlace(const TiledObject& o, const Space& s) {
    MapObjectData d;
    d.id = o.id;
    d.name = o.name;
    d.type = o.type;
    d.layer = o.layer;
    // Polygons and polylines are placed by their origin because their points are relative to it;
    // everything else is placed by its point or centre. The points already include the rotation,
    // and d.rotation still reports it, so a placer should not turn the points by it again.
    d.position = o.polygon.empty() && o.polyline.empty() ? PointOf(o, s) : s.World(o.x, o.y);
    d.size = {static_cast<float>(o.width / s.ppm), static_cast<float>(o.height / s.ppm)};
    d.rotation = static_cast<float>(-o.rotation);
    for (const auto& q : o.polygon.empty() ? o.polyline : o.polygon) d.points.push_back(s.Offset(q.x, q.y, o.rotation));
    for (const auto& p : o.properties) d.properties.emplace_back(p.name, p.text);
    return d;
}

// The position of the name in LocationClasses is cast straight to the enum value, so that list and
// MapPlan::LocationKind must keep the same order. A type that isn't listed gives nullopt, which
// lets PlanObject go on to its last branch.
std::optional<MapPlan::LocationKind> LocationKindOf(const std::string& type) {
    const auto& names = MapLoader::LocationClasses();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == type) return static_cast<MapPlan::LocationKind>(i);
    return std::nullopt;
}

// A spawn location: a point (ground, aircraft) or a rectangle (a house or a lift shaft: units
// appear at its bottom centre; a parachutist's drop stretch: its top edge).
MapPlan::LocationPlan PlanLocation(const TiledObject& o, const Space& s, MapPlan::LocationKind kind) {
    using K = MapPlan::LocationKind;
    Props props{o.properties};
    MapPlan::LocationPlan l;
    l.objectId = o.id;
    l.name = o.name;
    l.kind = kind;
    l.position = PointOf(o, s);
    l.size = {static_cast<float>(o.width / s.ppm), static_cast<float>(o.height / s.ppm)};
    // The box arithmetic below works with half widths and heights along the axes, which holds only
    // for an unrotated rectangle.
    if (o.rotation != 0 || !o.polygon.empty() || !o.polyline.empty())
        throw Fault{"a spawn location is an unrotated rectangle or a point"};
    bool box = kind == K::House || kind == K::Elevator || kind == K::Parachutist;
    if (box && (o.point || o.width <= 0 || o.height <= 0))
        throw Fault{"a " + MapLoader::LocationClasses()[static_cast<size_t>(kind)] + " is a rectangle"};
    // PointOf gave the centre, so half the height is taken off to reach the floor: a house centred
    // at y 5 and 4 m tall spawns at y 1 lower than its centre minus 1, that is y 3. A parachutist
    // keeps the centre here and gets its drop stretch from the two top corners below.
    l.spawnPoint = box && kind != K::Parachutist ? engine::Vector2{l.position.x, l.position.y - l.size.y / 2} : l.position;
    if (kind == K::Elevator) {
        // The shaft: its bottom is the floor the units step out on, the cabin waits a drop above.
        if (l.size.y < MapLoader::kLiftDrop - 0.01f)
            throw Fault{engine::Format("a LocationElevator's shaft is at least {0:f1} m tall", {MapLoader::kLiftDrop})};
        // From here on the spawn point is the cabin's height and no longer the floor; Plan
        // subtracts kLiftDrop again when it checks where the units will stand.
        l.spawnPoint.y += MapLoader::kLiftDrop;
    }
    if (kind == K::Parachutist) {
        l.mostLeftPoint = {l.position.x - l.size.x / 2, l.position.y + l.size.y / 2};
        l.mostRightPoint = {l.position.x + l.size.x / 2, l.position.y + l.size.y / 2};
    }
    if (kind == K::Ground) {
        // Tested separately because Float would silently take 0 for a missing property and the
        // unit would have no distance to walk.
        if (props.Find("walkX") == nullptr) throw Fault{"a LocationGround needs the float property 'walkX' (metres)"};
        // walkX is relative to the spawn point and may be negative: a spawn at x 10 with walkX -3
        // gives a start position at x 7, at the same height.
        l.startPosition = {l.spawnPoint.x + props.Float("walkX", 0), l.spawnPoint.y};
    }
    l.minLevelUnit = props.Int("minLevelUnit", l.minLevelUnit);
    l.maxLevelUnit = props.Int("maxLevelUnit", l.maxLevelUnit);
    if (l.minLevelUnit < 1 || l.maxLevelUnit < l.minLevelUnit)
        throw Fault{"properties 'minLevelUnit' and 'maxLevelUnit' must be a range from 1"};
    // "0,2,4": the survival kinds this location never receives.
    std::string list = props.Text("noSpawnTypes", "");
    for (size_t at = 0; at < list.size();) {
        // Takes one item up to the next comma, or to the end of the text. A single comma at the
        // very end is accepted, since the loop then stops, but an empty item between two commas is
        // a fault.
        size_t comma = list.find(',', at);
        std::string item = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        int v = 0;
        size_t used = 0;
        try {
            v = std::stoi(item, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // Rejects items with no number, with trailing characters or with a number that is no
        // SurvivalEnemy, so a mistyped list can't quietly let an unwanted kind through.
        if (used == 0 || used != item.size() || !IsDefined<SurvivalEnemy>(v))
            throw Fault{"property 'noSpawnTypes' lists '" + item + "', no survival enemy"};
        l.noSpawnTypes.push_back(static_cast<SurvivalEnemy>(v));
        at = comma == std::string::npos ? list.size() : comma + 1;
    }
    return l;
}

// Sorts one object into the plan by its type. Map properties must be read before this runs,
// because spawn locations depend on isSurvivalArena. The pointers added to zoneParts point into
// the TiledMap, which must stay in place until they have been handled.
void PlanObject(const TiledObject& o, const Space& s, MapPlan& plan, std::vector<const TiledObject*>& zoneParts) {
    const std::string& t = o.type;
    Props props{o.properties};
    if (t == "Ground") {
        plan.solids.push_back(ShapePiece(o, s, Solidity::Ground, kGroundColor, 0));
    } else if (t == "Platform") {
        plan.solids.push_back(ShapePiece(o, s, Solidity::Ground, kPlatformColor, 0));
    } else if (t == "Wall" || t == "Obstacle") {
        plan.solids.push_back(ShapePiece(o, s, Solidity::Obstacle, kObstacleColor, 1));
    } else if (t == "Background") {
        // The sorting orders fix the layering: background at -100, parallax from -90 to -70,
        // ground at 0, walls at 1 and decorations at 10. An object's own 'sortingOrder' property
        // overrides its default.
        plan.background.push_back(ShapePiece(o, s, Solidity::None, kBandColor, -100));
    } else if (t == "Decoration") {
        plan.background.push_back(ShapePiece(o, s, Solidity::None, kBandColor, 10));
    } else if (t == "Parallax") {
        std::string depth = props.Text("depth", "far");
        MapPlan::Depth d = depth == "near"     ? MapPlan::Depth::Near
                           : depth == "middle" ? MapPlan::Depth::Middle
                           : depth == "far"
                               ? MapPlan::Depth::Far
                               : throw Fault{"property 'depth' must be near, middle or far, not '" + depth + "'"};
        int order = d == MapPlan::Depth::Far ? -90 : d == MapPlan::Depth::Middle ? -80 : -70;
        plan.parallax.emplace_back(d, ShapePiece(o, s, Solidity::None, kBandColor, order));
    } else if (t == "Zone") {
        MapPlan::ZonePlan z;
        z.objectId = o.id;
        z.name = o.name;
        // Checked on its own so that a forgotten id gets its own message rather than the one about
        // ids starting at 1.
        if (props.Find("id") == nullptr) throw Fault{"a zone needs the int property 'id'"};
        z.id = props.Int("id", 0);
        if (z.id < 1) throw Fault{"zone ids start at 1"};
        z.isFinalZone = props.Bool("isFinalZone", false);
        z.isLockWallEndWhenClear = props.Bool("isLockWallEndWhenClear", false);
        z.wallStartLockDir = props.Enum("wallStartLockDir", CameraLockDirection::Left);
        z.wallEndLockDir = props.Enum("wallEndLockDir", CameraLockDirection::Right);
        // The piece is used only for its geometry; ShapePiece does the size check and the
        // conversion, and the colour and order passed in are dropped.
        Piece area = ShapePiece(o, s, Solidity::None, {}, 0);
        if (!area.polygon.empty() || area.rotation != 0) throw Fault{"a zone must be an unrotated rectangle"};
        z.center = area.center;
        z.size = area.size;
        // Triggers and clear objects find their zone by id, so a second zone with the same id
        // could never be reached through it.
        for (const auto& other : plan.zones)
            if (other.id == z.id) throw Fault{engine::Format("zone id {0} is used twice", {z.id})};
        plan.zones.push_back(std::move(z));
    } else if (t == "ZoneClearObject" || t == "TriggerPoint") {
        zoneParts.push_back(&o);  // placed once every zone is known
    } else if (t == "Marker") {
        const auto& names = MapLoader::MarkerNames();
        // An unknown name is a fault rather than being ignored, so a misspelt optional marker such
        // as cameraInitialPoint gets reported too.
        if (std::find(names.begin(), names.end(), o.name) == names.end()) {
            std::string all;
            for (const auto& n : names) all += (all.empty() ? "" : ", ") + n;
            throw Fault{"a marker is named one of " + all};
        }
        if (plan.markers.count(o.name)) throw Fault{"marker '" + o.name + "' is placed twice"};
        plan.markers[o.name] = PointOf(o, s);
    } else if (auto kind = LocationKindOf(t)) {
        if (!plan.isSurvivalArena) throw Fault{"spawn locations belong to survival arenas (map property 'survivalArena')"};
        plan.locations.push_back(PlanLocation(o, s, *kind));
    } else {
        // Any other type is kept, not refused, because the builders for such types are installed
        // elsewhere. The log line helps to find a misspelt type, which also ends up here.
        engine::Log::Info(
            engine::Format("{0}: object {1} '{2}' of type '{3}' kept for the map's object placers", {plan.file, o.id, o.name, t}));
        plan.objectsToPlace.push_back(ObjectToPlace(o, s));
    }
}

// Second pass, for objects that name a zone. It runs after all layers are read, so a zone may come
// later in the file than the objects that refer to it.
void PlanZonePart(const TiledObject& o, const Space& s, MapPlan& plan) {
    Props props{o.properties};
    // The pointer leads into plan.zones and stays valid only while no zone is added, which holds
    // during this pass.
    auto zoneOf = [&](int id) -> MapPlan::ZonePlan* {
        for (auto& z : plan.zones)
            if (z.id == id) return &z;
        return nullptr;
    };
    if (o.type == "ZoneClearObject") {
        // Zone ids start at 1, so the fallback 0 matches no zone and a missing property ends in
        // the fault below.
        int id = props.Int("zone", 0);
        MapPlan::ZonePlan* z = zoneOf(id);
        if (z == nullptr) throw Fault{engine::Format("property 'zone' names no zone ({0})", {id})};
        Solidity solidity = props.Bool("solid", true) ? Solidity::Ground : Solidity::None;
        z->appearWhenClear.push_back(ShapePiece(o, s, solidity, kPlatformColor, 0));
        return;
    }
    MapPlan::TriggerPlan tr;
    tr.objectId = o.id;
    tr.name = o.name;
    tr.type = props.Enum("triggerType", MapTriggerPointType::EnterZone);
    tr.zoneId = props.Int("zone", 0);
    Piece area = ShapePiece(o, s, Solidity::None, {}, 0);
    if (!area.polygon.empty()) throw Fault{"a trigger must be a rectangle"};
    tr.center = area.center;
    tr.size = area.size;
    // Only EnterZone triggers must name an existing zone; for the other types the id is optional
    // and is not checked.
    if (tr.type == MapTriggerPointType::EnterZone && zoneOf(tr.zoneId) == nullptr)
        throw Fault{engine::Format("an EnterZone trigger needs the property 'zone' naming a zone ({0} names none)",
                                   {tr.zoneId})};
    if (tr.type == MapTriggerPointType::LoadNextEnemyPack) {
        tr.pack = props.Int("pack", 0);
        // The 'pack' property comes first, and the object's name is read only when that is absent
        // or 0. A name "2" gives pack 2, while "2b" is not wholly a number, stays 0 and is refused
        // below.
        if (tr.pack == 0) {
            try {
                size_t used = 0;
                tr.pack = std::stoi(o.name, &used);
                if (used != o.name.size()) tr.pack = 0;
            } catch (const std::exception&) {
                tr.pack = 0;
            }
        }
        if (tr.pack < 1)
            throw Fault{"a LoadNextEnemyPack trigger is named after its pack (\"2\") or has the property 'pack'"};
    }
    plan.triggers.push_back(std::move(tr));
}

engine::GameObject* Group(engine::GameObject* parent, const char* name) {
    return parent->scene()->CreateGameObject(name, parent);
}

// Creates the object for one piece: a picture if it has art, a collider if it is solid, and
// possibly neither. Pieces from ShapePiece and from tile layers both come through here.
engine::GameObject* Build(const Piece& p, engine::GameObject* parent) {
    engine::GameObject* go = parent->scene()->CreateGameObject(p.name, parent);
    go->transform().SetPosition(p.center);
    go->transform().SetRotation(p.rotation);
    if (p.solidity == Solidity::Ground) go->SetLayer(StaticValue::LAYER_GROUND());
    if (p.solidity == Solidity::Obstacle) go->SetLayer(StaticValue::LAYER_OBSTACLE());
    if (p.art) {
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->color = p.color;
        sr->sortingOrder = p.sortingOrder;
        if (p.polygon.empty()) {
            sr->shape = engine::SpriteShape::Rect;
            sr->size = p.size;
        } else {
            sr->shape = engine::SpriteShape::Polygon;
            sr->points = p.polygon;
        }
    }
    if (p.solidity == Solidity::None) return go;
    if (p.polygon.empty()) {
        go->AddComponent<engine::BoxCollider2D>()->SetSize(p.size);
        return go;
    }
    // A solid polygon gets no filled shape but a closed chain of thin boxes along its outline; the
    // modulo joins the last point to the first.
    for (size_t i = 0; i < p.polygon.size(); ++i) {
        engine::Vector2 a = p.polygon[i], b = p.polygon[(i + 1) % p.polygon.size()];
        engine::Vector2 d = b - a;
        engine::GameObject* edge = go->scene()->CreateGameObject(engine::Format("Edge {0}", {static_cast<int>(i)}), go);
        // The collider sits on the edge object and not on go, so each edge needs the layer itself
        // to count as ground or obstacle.
        edge->SetLayer(go->layer());
        // The box is centred on the middle of the edge and turned along it. For points (0, 0) and
        // (3, 4) the middle is (1.5, 2), the length 5 and the angle about 53 degrees. The points
        // can be added to the centre directly because a polygon piece has rotation 0.
        edge->transform().SetPosition(p.center + (a + b) * 0.5f);
        edge->transform().SetRotation(std::atan2(d.y, d.x) * engine::kRad2Deg);
        edge->AddComponent<engine::BoxCollider2D>()->SetSize({d.Magnitude(), kEdgeThickness});
    }
    return go;
}

}  // namespace

// The complete list of names PlanObject accepts for a Marker. A name used in RequiredMarkers must
// also appear here, or no map could ever satisfy the requirement.
const std::vector<std::string>& MapLoader::MarkerNames() {
    static const std::vector<std::string> names = {"playerSpawnPoint",   "mapEndPoint",   "marginLeft",
                                                   "marginRight",        "marginTop",     "marginBottom",
                                                   "cameraInitialPoint", "jetStartPoint", "jetDestination"};
    return names;
}

// Markers without which Plan refuses a map. An arena has no end to reach, so mapEndPoint is left
// out there.
const std::vector<std::string>& MapLoader::RequiredMarkers(bool survivalArena) {
    static const std::vector<std::string> names = {"playerSpawnPoint", "mapEndPoint", "marginLeft",
                                                   "marginRight",      "marginTop",   "marginBottom"};
    static const std::vector<std::string> arena = {"playerSpawnPoint", "marginLeft", "marginRight", "marginTop",
                                                   "marginBottom"};
    return survivalArena ? arena : names;
}

// The order matters: the index of each name is cast to MapPlan::LocationKind and back. A new class
// has to take the same position in both.
const std::vector<std::string>& MapLoader::LocationClasses() {
    static const std::vector<std::string> names = {"LocationGround",   "LocationParachutist", "LocationHouse",
                                                   "LocationElevator", "LocationBombardier",  "LocationHelicopter"};
    return names;
}

// Answers a plan that has passed all checks, or nullopt with the first fault in error. Map
// properties are read first since they set the scale and the kind of map, then the layers, then
// the objects tied to zones, and last come the rules that concern the map as a whole.
std::optional<MapPlan> MapLoader::Plan(const TiledMap& tiled, const std::string& file, const std::string& stageId,
                                       std::string& error) {
    MapPlan plan;
    plan.file = file;
    Space s{tiled.PixelHeight(), kPixelsPerMetre};
    // The object being read, kept outside the try block so that the handler can name it.
    const TiledObject* current = nullptr;
    try {
        Props props{tiled.properties};
        // Must precede the layers, as every conversion from pixels to metres uses it.
        s.ppm = props.Float("pixelsPerMetre", kPixelsPerMetre);
        // Within this range every map the pixel limit of the reader allows fits the physics world.
        if (!(s.ppm >= 1 && s.ppm <= 1024)) throw Fault{"map property 'pixelsPerMetre' must lie in 1..1024"};
        plan.stageNameId = props.Text("stageNameId", stageId);
        plan.controllerType = props.Enum("controllerType", ControllerType::Devaz);
        plan.isDevazStartOnJet = props.Bool("isDevazStartOnJet", false);
        plan.isSurvivalArena = props.Bool("survivalArena", false);
        plan.parallaxMiddleSpeed = props.Float("parallaxMiddleSpeed", plan.parallaxMiddleSpeed);
        plan.parallaxFarSpeed = props.Float("parallaxFarSpeed", plan.parallaxFarSpeed);
        if (!tiled.backgroundColor.empty()) {
            auto c = ParseTiledColor(tiled.backgroundColor);
            if (!c) throw Fault{"backgroundcolor must be #rrggbb or #aarrggbb"};
            plan.backgroundColor = *c;
        }
    } catch (const Fault& f) {
        error = file + ": " + f.message;
        return std::nullopt;
    }
    std::vector<const TiledObject*> zoneParts;
    try {
        for (const auto& layer : tiled.layers) {
            if (layer.type == "tilelayer") {
                PlanTileLayer(layer, tiled, s, file, plan);
                continue;
            }
            for (const auto& o : layer.objects) {
                current = &o;
                PlanObject(o, s, plan, zoneParts);
            }
        }
        for (const TiledObject* o : zoneParts) {
            current = o;
            PlanZonePart(*o, s, plan);
        }
        // The checks that follow concern the whole map; without this reset their faults would be
        // blamed on the last object read.
        current = nullptr;
        for (const auto& name : RequiredMarkers(plan.isSurvivalArena))
            if (!plan.Marker(name)) throw Fault{"missing the marker '" + name + "' (a Marker object of that name)"};
        if (plan.isDevazStartOnJet && (!plan.Marker("jetStartPoint") || !plan.Marker("jetDestination")))
            throw Fault{"a map that starts on the jet needs the markers 'jetStartPoint' and 'jetDestination'"};
        // Arenas are checked by their own rules and return from inside this branch, so the zone
        // rules further down apply to stages only.
        if (plan.isSurvivalArena) {
            if (!plan.zones.empty()) throw Fault{"a survival arena has no Zone"};
            const auto& classes = LocationClasses();
            for (size_t k = 0; k < classes.size(); ++k)
                if (plan.CountLocations(static_cast<MapPlan::LocationKind>(k)) == 0)
                    throw Fault{"a survival arena needs at least one " + classes[k]};
            // Every kind a wave can hold has a place to come from.
            for (const auto& member : EnumMembers<SurvivalEnemy>()) {
                bool taken = false;
                // One location that doesn't list the kind is enough. The test fails only when
                // every location excludes the same kind, in which case a wave holding it would
                // have nowhere to put that unit.
                for (const auto& l : plan.locations)
                    taken = taken || std::find(l.noSpawnTypes.begin(), l.noSpawnTypes.end(), member.value) ==
                                         l.noSpawnTypes.end();
                if (!taken)
                    throw Fault{"no spawn location takes the survival enemy " + std::string(member.name) +
                                " (every location lists it in 'noSpawnTypes')"};
            }
            // Units appear where the camera can follow them: between the side margins, and the
            // walkers between the bottom and top ones.
            float left = plan.Marker("marginLeft")->x, right = plan.Marker("marginRight")->x;
            float bottom = plan.Marker("marginBottom")->y, top = plan.Marker("marginTop")->y;
            for (const auto& l : plan.locations) {
                bool walker = l.kind == MapPlan::LocationKind::Ground || l.kind == MapPlan::LocationKind::House ||
                              l.kind == MapPlan::LocationKind::Elevator;
                // An elevator's spawn point lies kLiftDrop above its floor, so that height is
                // taken off to compare the place where units step out. Points exactly on a margin
                // are accepted, and aircraft and parachutists are checked only sideways.
                float feet = l.kind == MapPlan::LocationKind::Elevator ? l.spawnPoint.y - kLiftDrop : l.spawnPoint.y;
                if (l.spawnPoint.x < left || l.spawnPoint.x > right || (walker && (feet < bottom || feet > top)))
                    throw Fault{engine::Format("{0}: object {1} '{2}': its spawn point lies outside the camera's margins",
                                               {file, l.objectId, l.name})};
            }
            return plan;
        }
        if (plan.zones.empty()) throw Fault{"a map needs at least one Zone"};
        bool hasFinal = false, hasFirst = false;
        for (const auto& z : plan.zones) {
            hasFinal = hasFinal || z.isFinalZone;
            hasFirst = hasFirst || z.id == 1;
        }
        // A run begins in zone 1, the initial value of Map::CurrentZoneId, so a stage without that
        // zone would have nowhere to start.
        if (!hasFirst) throw Fault{"the first zone has id 1"};
        if (!hasFinal) throw Fault{"no zone has isFinalZone set: the stage could never finish"};
    } catch (const Fault& f) {
        // Tile-layer faults already name their layer.
        bool named = f.message.rfind(file, 0) == 0;
        error = named ? f.message : current ? Where(file, *current) + ": " + f.message : file + ": " + f.message;
        return std::nullopt;
    }
    return plan;
}

// Builds the scene objects for a plan that came out of Plan. The order is binding: markers before
// the parallax, which reads the margins, and zones before the triggers, which look them up. It
// doesn't call Map::Init, so the caller can still set placeObjects first.
Map* MapLoader::Instantiate(const MapPlan& plan, engine::GameObject* parent) {
    engine::Scene& scene =
        parent != nullptr && parent->scene() != nullptr ? *parent->scene() : engine::SceneManager::ActiveScene();
    engine::GameObject* root = scene.CreateGameObject("Map " + plan.stageNameId, parent);
    root->SetTag(StaticValue::TAG_MAP);
    Map* map = root->AddComponent<Map>();
    map->stageNameId = plan.stageNameId;
    map->controllerType = plan.controllerType;
    map->isDevazStartOnJet = plan.isDevazStartOnJet;
    map->backgroundColor = plan.backgroundColor;
    map->objectsToPlace = plan.objectsToPlace;
    map->isSurvivalArena = plan.isSurvivalArena;
    map->spawnLocations = plan.locations;
    // Leaves the target at its default when the plan lacks the marker, as with mapEndPoint in an
    // arena. The result is needed only for the camera point, which falls back to the player's
    // spawn point.
    auto marker = [&](const char* name, engine::Vector2& out) {
        if (const engine::Vector2* p = plan.Marker(name)) out = *p;
        return plan.Marker(name) != nullptr;
    };
    marker("playerSpawnPoint", map->playerSpawnPoint);
    marker("mapEndPoint", map->mapEndPoint);
    marker("marginLeft", map->marginLeft);
    marker("marginRight", map->marginRight);
    marker("marginTop", map->marginTop);
    marker("marginBottom", map->marginBottom);
    marker("jetStartPoint", map->jetStartPoint);
    marker("jetDestination", map->jetDestination);
    map->hasCameraInitialPoint = marker("cameraInitialPoint", map->cameraInitialPoint);
    if (!map->hasCameraInitialPoint) map->cameraInitialPoint = map->playerSpawnPoint;

    engine::GameObject* background = Group(root, "Background");
    for (const auto& p : plan.background) Build(p, background);
    if (!plan.parallax.empty()) {
        engine::GameObject* group = Group(root, "Parallax");
        auto* para = group->AddComponent<ParalaxObject>();
        para->middleSpeed = plan.parallaxMiddleSpeed;
        para->farSpeed = plan.parallaxFarSpeed;
        // Relies on the margins copied from the markers above; built any earlier, the parallax
        // would get the default margins.
        para->endPoint = map->marginLeft.x;
        para->startPoint = map->marginRight.x;
        for (const auto& [depth, piece] : plan.parallax) {
            engine::Handle<engine::GameObject> h(Build(piece, group));
            (depth == MapPlan::Depth::Near     ? para->nearObjects
             : depth == MapPlan::Depth::Middle ? para->middleObjects
                                               : para->farObjects)
                .push_back(h);
        }
    }
    engine::GameObject* ground = Group(root, "Ground");
    for (const auto& p : plan.solids) Build(p, ground);

    engine::GameObject* zones = Group(root, "Zones");
    for (const auto& zp : plan.zones) {
        engine::GameObject* zgo =
            scene.CreateGameObject(zp.name.empty() ? "Zone " + std::to_string(zp.id) : zp.name, zones);
        zgo->transform().SetPosition(zp.center);
        Zone* zone = zgo->AddComponent<Zone>();
        zone->id = zp.id;
        zone->isFinalZone = zp.isFinalZone;
        zone->isLockWallEndWhenClear = zp.isLockWallEndWhenClear;
        zone->wallStartLockDir = zp.wallStartLockDir;
        zone->wallEndLockDir = zp.wallEndLockDir;
        // The walls stand on the zone's side edges: a zone centred at x 20 and 10 m wide has them
        // at x 15 and x 25.
        float leftX = zp.center.x - zp.size.x / 2, rightX = zp.center.x + zp.size.x / 2;
        auto wall = [&](const char* name, CameraLockDirection dir) {
            engine::GameObject* w = scene.CreateGameObject(name, zgo);
            w->SetLayer(StaticValue::LAYER_OBSTACLE());
            // The lock direction picks the side, not the wall's name: Right means the right edge
            // and any other value the left one. With the plan's defaults the start wall is on the
            // left and the end wall on the right.
            w->transform().SetPosition({dir == CameraLockDirection::Right ? rightX : leftX, zp.center.y});
            w->AddComponent<engine::BoxCollider2D>()->SetSize({kZoneWallThickness, zp.size.y});
            return engine::Handle<engine::GameObject>(w);
        };
        zone->wallStart = wall("Wall Start", zp.wallStartLockDir);
        zone->wallEnd = wall("Wall End", zp.wallEndLockDir);
        for (const auto& p : zp.appearWhenClear) zone->objectAppearWhenClear.emplace_back(Build(p, zgo));
        // Called last, once the walls and the clear objects are attached to the zone, so that it
        // covers them all.
        zone->HideAll();
        map->mainZones.emplace_back(zone);
    }
    engine::GameObject* triggers = Group(root, "Trigger Points");
    for (const auto& tp : plan.triggers) {
        engine::GameObject* parentGo = triggers;
        // An EnterZone trigger becomes a child of its zone, and all others go into the common
        // group. The lookup goes through the map, which is why the zones had to be added to
        // mainZones first.
        if (tp.type == MapTriggerPointType::EnterZone)
            if (Zone* z = map->GetZone(tp.zoneId)) parentGo = z->gameObject();
        // Pack triggers are named after their number even if the pack came from the property, so
        // the object's name always agrees with its pack.
        std::string name = tp.type == MapTriggerPointType::LoadNextEnemyPack ? std::to_string(tp.pack)
                           : tp.name.empty()                                 ? "Trigger Point"
                                                                             : tp.name;
        engine::GameObject* go = scene.CreateGameObject(name, parentGo);
        go->transform().SetPosition(tp.center);
        auto* col = go->AddComponent<engine::BoxCollider2D>();
        col->SetSize(tp.size);
        col->SetIsTrigger(true);
        auto* trig = go->AddComponent<MapTriggerPoint>();
        trig->triggerType = tp.type;
        // For a LoadNextEnemyPack trigger this field carries the pack number, not a zone id; the
        // zone goes into mainZone below.
        trig->nextZoneId = tp.pack;
        if (Zone* z = map->GetZone(tp.zoneId)) trig->mainZone = engine::Handle<Zone>(z);
    }
    engine::GameObject* markers = Group(root, "Markers");
    for (const auto& [name, p] : plan.markers) scene.CreateGameObject(name, markers)->transform().SetPosition(p);
    return map;
}

// Answers the new map, or nullptr after logging the fault. The scene is touched only in the last
// step, so a file that can't be read, parsed or planned leaves no half-built objects behind.
Map* MapLoader::Load(std::string_view resourcePath, engine::GameObject* parent) {
    engine::JsonError jerr;
    auto json = engine::Resources::LoadJsonShared(resourcePath, engine::ResourceKind::Text, &jerr);
    if (!json) {
        engine::Log::Error(jerr.ToString());
        return nullptr;
    }
    std::string file = engine::Resources::DisplayName(resourcePath, engine::ResourceKind::Text);
    auto tiled = ParseTiledMap(*json, file, jerr);
    if (!tiled) {
        engine::Log::Error(jerr.ToString());
        return nullptr;
    }
    // The last part of the path serves as stage id unless the map has its own 'stageNameId'. The
    // whole file name is taken and not its stem, because the stem of "1.5" would be "1".
    std::string stageId = std::filesystem::path(std::string(resourcePath)).filename().string();
    std::string error;
    auto plan = Plan(*tiled, file, stageId, error);
    if (!plan) {
        engine::Log::Error(error);
        return nullptr;
    }
    return Instantiate(*plan, parent);
}

}  // namespace game
