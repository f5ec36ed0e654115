// The shipped stage 1.1: it loads, its spawn data reads, and a soldier can get from the spawn
// point to the map end (gaps a jump clears, steps a jump climbs).
#include "LevelFixture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "level/Map.h"
#include "level/MapUtils.h"
#include "level/Zone.h"

namespace level_test {
namespace {

constexpr float kJumpGap = 4.0f;     // widest gap a running jump clears
constexpr float kJumpHeight = 2.5f;  // tallest step a jump climbs

struct Surface {
    float left, right, top;
};

TEST_F(LevelTest, Stage11LoadsWithItsZonesMarkersAndSpawnData) {
    engine::LogCapture log;
    MakeCamera();
    Map* map = MapLoader::Load(MapUtils::GetMapPrefab("1.1"));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(map->stageNameId, "1.1");
    EXPECT_GE(map->mainZones.size(), 2u);
    int finals = 0;
    for (const auto& z : map->mainZones) finals += z->isFinalZone ? 1 : 0;
    EXPECT_EQ(finals, 1);
    EXPECT_LT(map->playerSpawnPoint.x, map->mapEndPoint.x);
    map->Init();
    EXPECT_EQ(map->CurrentZoneId, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(LevelTest, Stage11HasAWalkablePathFromSpawnToTheMapEnd) {
    engine::JsonError jerr;
    auto json = engine::Resources::LoadJson("Map/1.1");
    ASSERT_TRUE(json.has_value());
    auto tiled = ParseTiledMap(*json, "Map/1.1.tmj", jerr);
    ASSERT_TRUE(tiled.has_value()) << jerr.ToString();
    std::string error;
    auto plan = MapLoader::Plan(*tiled, "Map/1.1.tmj", "1.1", error);
    ASSERT_TRUE(plan.has_value()) << error;

    // The tops of every solid piece; a polygon counts by its highest edge over its span.
    std::vector<Surface> surfaces;
    for (const auto& p : plan->solids) {
        if (p.solidity == MapPlan::Solidity::None) continue;
        if (p.polygon.empty()) {
            surfaces.push_back({p.center.x - p.size.x / 2, p.center.x + p.size.x / 2, p.center.y + p.size.y / 2});
        } else {
            float l = 1e9f, r = -1e9f, t = -1e9f;
            for (auto q : p.polygon) {
                l = std::min(l, p.center.x + q.x);
                r = std::max(r, p.center.x + q.x);
                t = std::max(t, p.center.y + q.y);
            }
            surfaces.push_back({l, r, t});
        }
    }
    auto under = [&](Vector2 at) {
        int best = -1;
        for (int i = 0; i < static_cast<int>(surfaces.size()); ++i) {
            const Surface& s = surfaces[static_cast<size_t>(i)];
            if (at.x >= s.left && at.x <= s.right && s.top <= at.y + 0.01f &&
                (best < 0 || s.top > surfaces[static_cast<size_t>(best)].top))
                best = i;
        }
        return best;
    };
    int start = under(*plan->Marker("playerSpawnPoint"));
    int goal = under(*plan->Marker("mapEndPoint"));
    ASSERT_GE(start, 0);
    ASSERT_GE(goal, 0);
    // From a surface the soldier reaches another within a jump's reach: a gap of at most 4 m
    // and a climb of at most 2.5 m; dropping down is always possible.
    std::vector<bool> seen(surfaces.size());
    std::vector<int> open{start};
    seen[static_cast<size_t>(start)] = true;
    while (!open.empty()) {
        const Surface a = surfaces[static_cast<size_t>(open.back())];
        open.pop_back();
        for (size_t j = 0; j < surfaces.size(); ++j) {
            const Surface& b = surfaces[j];
            float gap = std::max({0.0f, b.left - a.right, a.left - b.right});
            if (!seen[j] && gap <= kJumpGap && b.top - a.top <= kJumpHeight) {
                seen[j] = true;
                open.push_back(static_cast<int>(j));
            }
        }
    }
    EXPECT_TRUE(seen[static_cast<size_t>(goal)]);

    auto data = MapUtils::GetMapData("1.1");
    ASSERT_NE(data, nullptr);
}

}  // namespace
}  // namespace level_test
