// The shipped survival arenas: each plans with a spawn location for every kind, the soldier and
// the walkers' spawn points stand on the ground, and each has its own shape. Faults of an arena
// name the file, the object and the property.
#include "LevelFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>

#include "engine/resources/Resources.h"

namespace level_test {
namespace {

using Json = nlohmann::ordered_json;
using Kind = MapPlan::LocationKind;

// Plans the shipped survival arenas and checks that walkers come out on ground the soldier can
// reach, then breaks one arena in many ways to check the refusals. PlanArena parses the JSON and
// plans the result, putting a fault of either step into the same error text. FloorUnder finds the
// ground below a point, and FloorsReached searches from floor to floor by the reach of a jump. The
// fault cases load one arena once and edit a copy for each case.
std::optional<MapPlan> PlanArena(const Json& m, const std::string& file, std::string& error) {
    engine::JsonError jerr;
    auto tiled = ParseTiledMap(m, file, jerr);
    if (!tiled) {
        error = jerr.ToString();
        return std::nullopt;
    }
    return MapLoader::Plan(*tiled, file, "arena", error);
}

// The top of the highest solid piece under `at` (within its span, at or below it); none if no
// piece is there.
std::optional<float> FloorUnder(const MapPlan& plan, Vector2 at) {
    std::optional<float> best;
    for (const auto& p : plan.solids) {
        if (p.solidity != MapPlan::Solidity::Ground) continue;
        float left = p.center.x - p.size.x / 2, right = p.center.x + p.size.x / 2, top = p.center.y + p.size.y / 2;
        // The 0.01 m lets a point that rests exactly on a top still match after rounding.
        if (at.x >= left && at.x <= right && top <= at.y + 0.01f && (!best || top > *best)) best = top;
    }
    return best;
}

struct ArenaFloor {
    float left, right, top;
};

// The floors the soldier reaches from the one at `start`: a gap of at most 4 m and a climb of at
// most 2.5 m a jump, dropping down always.
std::set<int> FloorsReached(const MapPlan& plan, Vector2 start) {
    std::vector<ArenaFloor> floors;
    for (const auto& p : plan.solids)
        if (p.solidity == MapPlan::Solidity::Ground)
            floors.push_back({p.center.x - p.size.x / 2, p.center.x + p.size.x / 2, p.center.y + p.size.y / 2});
    std::vector<bool> visited(floors.size());
    std::vector<size_t> open;
    // The search starts only from a floor whose top is level with the given point, so callers pass
    // a point on the ground; one in the air gives an empty set.
    for (size_t i = 0; i < floors.size(); ++i)
        if (start.x >= floors[i].left && start.x <= floors[i].right && std::abs(floors[i].top - start.y) < 0.01f) {
            visited[i] = true;
            open.push_back(i);
        }
    // Heights in tenths of a metre, 4.5 m as 45, since whole numbers compare exactly where floats
    // may not; floors of equal height share one entry.
    std::set<int> seen;
    while (!open.empty()) {
        const ArenaFloor a = floors[open.back()];
        open.pop_back();
        seen.insert(static_cast<int>(std::lround(a.top * 10)));
        for (size_t b = 0; b < floors.size(); ++b) {
            // Overlapping spans make both differences negative, so the gap is 0. For spans 0..10
            // and 13..20 it is max(0, 3, -20) = 3.
            float gap = std::max({0.0f, floors[b].left - a.right, a.left - floors[b].right});
            // A drop makes the height difference negative and passes at any depth, so reaching a
            // floor does not mean the way back is open.
            if (!visited[b] && gap <= 4.0f && floors[b].top - a.top <= 2.5f) {
                // Marked when queued, so a floor enters the list once and the loop ends.
                visited[b] = true;
                open.push_back(b);
            }
        }
    }
    return seen;
}

TEST_F(LevelTest, EachArenaHasEveryLocationKindOnTheGroundInsideTheCamerasReach) {
    struct Case {
        const char* arena;
        size_t floors;   // distinct heights the walkers come out on
        bool pit;        // some walkers come out lower than the floor at both ends of the arena
    } cases[] = {
        {"survival_1", 1, false},
        {"survival_2", 2, false},
        {"survival_3", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arena);
        auto json = engine::Resources::LoadJson(std::string("Map/") + c.arena);
        ASSERT_TRUE(json.has_value());
        std::string error;
        auto plan = PlanArena(*json, std::string("Map/") + c.arena + ".tmj", error);
        ASSERT_TRUE(plan.has_value()) << error;
        EXPECT_TRUE(plan->isSurvivalArena);
        EXPECT_TRUE(plan->zones.empty());
        // The kinds count up from 0 in the order of LocationClasses, which lets the index serve as
        // the kind.
        for (size_t k = 0; k < MapLoader::LocationClasses().size(); ++k)
            EXPECT_GE(plan->CountLocations(static_cast<Kind>(k)), 1u) << MapLoader::LocationClasses()[k];

        // The soldier starts just above a floor, as on the campaign maps.
        Vector2 spawn = *plan->Marker("playerSpawnPoint");
        auto floor = FloorUnder(*plan, spawn);
        ASSERT_TRUE(floor.has_value());
        EXPECT_LE(spawn.y - *floor, 1.01f);

        // Every walker's feet are on a floor; the lift's shaft ends on one.
        std::set<int> heights;
        float left = plan->Marker("marginLeft")->x, right = plan->Marker("marginRight")->x;
        for (const auto& l : plan->locations) {
            SCOPED_TRACE(l.name);
            EXPECT_GE(l.spawnPoint.x, left);
            EXPECT_LE(l.spawnPoint.x, right);
            if (l.kind != Kind::Ground && l.kind != Kind::House && l.kind != Kind::Elevator) continue;
            // A lift's spawn point lies kLiftDrop above the floor its shaft ends on, so the feet
            // are taken down there.
            Vector2 feet = l.kind == Kind::Elevator ? Vector2{l.spawnPoint.x, l.spawnPoint.y - MapLoader::kLiftDrop}
                                                    : l.spawnPoint;
            auto under = FloorUnder(*plan, feet);
            ASSERT_TRUE(under.has_value());
            // FloorUnder accepts a floor at any distance below, so the height is compared too;
            // otherwise a point hanging in the air would pass.
            EXPECT_NEAR(*under, feet.y, 0.01f);
            heights.insert(static_cast<int>(std::lround(feet.y * 10)));
            if (l.kind == Kind::Ground) {
                // It walks out onto the same floor.
                auto to = FloorUnder(*plan, l.startPosition);
                ASSERT_TRUE(to.has_value());
                EXPECT_NEAR(*to, feet.y, 0.01f);
            }
        }
        EXPECT_EQ(heights.size(), c.floors);
        // The soldier can get to every floor a walker comes out on, and back.
        const int home = static_cast<int>(std::lround(*floor * 10));
        // The start takes the floor's height, not the spawn marker's, which may be about a metre
        // higher and would then match no floor.
        std::set<int> reached = FloorsReached(*plan, {spawn.x, *floor});
        for (int h : heights) EXPECT_TRUE(reached.contains(h)) << "a floor at " << static_cast<float>(h) / 10 << " m";
        for (const auto& l : plan->locations) {
            // Lifts are left out because their spawn point is above the floor, where the search
            // has no floor to start from.
            if (l.kind != Kind::Ground && l.kind != Kind::House) continue;
            EXPECT_TRUE(FloorsReached(*plan, l.spawnPoint).contains(home)) << l.name << ": no way back up";
        }
        // Looking down from y 100, half a metre inside the margins, finds the highest ground at
        // each end.
        auto leftEnd = FloorUnder(*plan, {left + 0.5f, 100}), rightEnd = FloorUnder(*plan, {right - 0.5f, 100});
        ASSERT_TRUE(leftEnd && rightEnd);
        // A set is sorted, so its first entry is the lowest height, here turned back into metres.
        float lowest = static_cast<float>(*heights.begin()) / 10;
        // A pit means the lowest walker floor is more than 1 m below the lower of the two ends;
        // comparing with the flag also rejects a pit where none is expected.
        EXPECT_EQ(lowest < std::min(*leftEnd, *rightEnd) - 1, c.pit);
    }
}

// Searches the top-level layers by name and returns the first match by reference, for editing in
// place. A layer without objects is given a null member, which loops zero times.
Json& ArenaObject(Json& map, const std::string& name) {
    for (auto& layer : map["layers"])
        for (auto& o : layer["objects"])
            if (o["name"] == name) return o;
    throw std::runtime_error("no object " + name);
}

// Replaces the type and value of a named property or appends a new one, so a case need not know
// whether the arena already sets it.
void SetArenaProperty(Json& object, const std::string& name, const std::string& type, Json value) {
    for (auto& p : object["properties"])
        if (p["name"] == name) {
            p["type"] = type;
            p["value"] = std::move(value);
            return;
        }
    object["properties"].push_back({{"name", name}, {"type", type}, {"value", std::move(value)}});
}

// Most faults lie in one object, but some belong to the arena as a whole: shutting Bomber out of
// 'Bombers' leaves no location that takes it, so that message names no object.
TEST_F(LevelTest, FaultyArenasAreRefusedNamingTheFileTheObjectAndTheProperty) {
    struct Case {
        const char* what;
        std::function<void(Json&)> edit;
        const char* message;
    } cases[] = {
        {"no lift", [](Json& m) { ArenaObject(m, "Lift")["type"] = "Decoration"; },
         "arena.tmj: a survival arena needs at least one LocationElevator"},
        {"walk without a target",
         [](Json& m) { ArenaObject(m, "Ground Left")["properties"].erase(0); },
         "arena.tmj: object 6 'Ground Left': a LocationGround needs the float property 'walkX'"},
        {"unknown kind", [](Json& m) { SetArenaProperty(ArenaObject(m, "Drop"), "noSpawnTypes", "string", "0,6"); },
         "arena.tmj: object 8 'Drop': property 'noSpawnTypes' lists '6', no survival enemy"},
        {"a kind nobody takes",
         [](Json& m) { SetArenaProperty(ArenaObject(m, "Bombers"), "noSpawnTypes", "string", "101"); },
         "arena.tmj: no spawn location takes the survival enemy Bomber"},
        {"a point house", [](Json& m) { ArenaObject(m, "House Left")["point"] = true; },
         "arena.tmj: object 9 'House Left': a LocationHouse is a rectangle"},
        {"a short shaft", [](Json& m) { ArenaObject(m, "Lift")["height"] = 128; },
         "arena.tmj: object 11 'Lift': a LocationElevator's shaft is at least 7.5 m tall"},
        {"out of reach", [](Json& m) { ArenaObject(m, "Ground Right")["x"] = 1600; },
         "arena.tmj: object 7 'Ground Right': its spawn point lies outside the camera's margins"},
        {"level range", [](Json& m) { SetArenaProperty(ArenaObject(m, "Lift"), "minLevelUnit", "int", 0); },
         "arena.tmj: object 11 'Lift': properties 'minLevelUnit' and 'maxLevelUnit' must be a range from 1"},
        {"missing margin", [](Json& m) { ArenaObject(m, "marginTop")["type"] = "Note"; },
         "arena.tmj: missing the marker 'marginTop'"},
        {"a zone in an arena",
         [](Json& m) {
             // The zone is given a size and an id, so that it is refused for being in an arena and
             // not for a fault of its own.
             m["layers"][1]["objects"].push_back({{"id", 90}, {"name", "Zone 1"}, {"type", "Zone"}, {"x", 0},
                                                  {"y", 0}, {"width", 64}, {"height", 64},
                                                  {"properties", Json::array({{{"name", "id"}, {"type", "int"},
                                                                               {"value", 1}}})}});
         },
         "arena.tmj: a survival arena has no Zone"},
        {"locations on a stage", [](Json& m) { m["properties"][1]["value"] = false; },
         "arena.tmj: object 6 'Ground Left': spawn locations belong to survival arenas"},
    };
    auto base = engine::Resources::LoadJson("Map/survival_1");
    ASSERT_TRUE(base.has_value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json m = *base;
        c.edit(m);
        std::string error;
        EXPECT_FALSE(PlanArena(m, "arena.tmj", error).has_value());
        // Only the start is compared, so the message may go on, as after "must be a range from 1".
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

}  // namespace
}  // namespace level_test
