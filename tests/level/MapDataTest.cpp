// Spawn data: parsing, the per-process cache and the per-run copy, and the coin split.
#include <gtest/gtest.h>

#include <numeric>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "level/MapData.h"
#include "level/MapUtils.h"

namespace {

using namespace game;
using Json = nlohmann::ordered_json;

// Exercises a stage's spawn data: the coin split over its entries, the JSON reader and the cached
// lookup by stage id. The coin tests build their entries here, the first few flagged as main
// units, and run them through the share calculation or the full hand-out with a seeded generator.
// The reader gets JSON written in the test, while the lookup goes through MapUtils, whose cache
// has to be cleared before it is tested.
MapData Entries(int n, int mains) {
    MapData d;
    for (int i = 0; i < n; ++i) {
        EnemySpawnData e;
        e.index = i;
        e.isMainUnit = i < mains;
        e.bounty = 999;  // left over from an earlier run
        d.enemyData.push_back(e);
    }
    return d;
}

// Seven in ten entries carry coins and the share is the total over the carriers, both rounded half
// to even. For 20 entries, 35 coins give 35 / 14 = 2.5, so 2 each, and 49 give 3.5, so 4. Since
// 0.7 has no exact binary form, a floating product could land beside a half and round the wrong
// way.
TEST(CoinDistribution, CarriersAndShareRoundHalfToEvenInExactIntegers) {
    struct Case {
        int entries, total, carriers, share;
    } cases[] = {
        {10, 70, 7, 10},    // the designer's example
        {5, 10, 4, 2},      // 3.5 carriers -> 4; 2.5 each -> 2
        {15, 105, 10, 10},  // 10.5 -> 10
        {2, 3, 1, 3},       // 1.4 -> 1
        {1, 1, 1, 1},       // 0.7 -> 1
        {10, 3, 7, 0},      // fewer coins than carriers: share 0, each still gets 1
        {4, 9, 3, 3},       // 2.8 -> 3
        {20, 35, 14, 2},    // 2.5 -> 2
        {20, 49, 14, 4},    // 3.5 -> 4
        {0, 50, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        SCOPED_TRACE(c.total);
        // With no entries there are no carriers to divide by, and both results must be 0.
        CoinDistribution d = ComputeCoinDistribution(c.entries, c.total);
        EXPECT_EQ(d.carriers, c.carriers);
        EXPECT_EQ(d.share, c.share);
    }
}

// Ten entries give seven carriers at 70 / 7 = 10 coins. The two main units take the first places
// and the other five are drawn from the remaining eight, so the result depends on the seed and is
// checked over twenty of them.
TEST(CoinDistribution, MainUnitsCarryFirstAndTheRestAreDrawnWithoutRepetition) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        MapData d = Entries(10, 2);
        engine::Random rng(seed);
        DistributeCoins(d, 70, rng);
        int carriers = 0, sum = 0;
        for (const auto& e : d.enemyData) {
            EXPECT_TRUE(e.bounty == 0 || e.bounty == 10) << e.bounty;  // the old 999 is gone
            carriers += e.bounty > 0 ? 1 : 0;
            sum += e.bounty;
        }
        EXPECT_EQ(d.enemyData[0].bounty, 10);
        EXPECT_EQ(d.enemyData[1].bounty, 10);
        // An entry drawn twice would leave fewer than seven carriers.
        EXPECT_EQ(carriers, 7);
        EXPECT_EQ(sum, 70);
    }
}

// Three coins over seven carriers round to a share of 0, which is lifted to 1, so seven coins are
// paid out of a total of three.
TEST(CoinDistribution, ASmallTotalStillGivesEveryCarrierACoinAndMoreMainsThanCarriersAllCarry) {
    MapData d = Entries(10, 0);
    engine::Random rng(3);
    DistributeCoins(d, 3, rng);
    int carriers = 0;
    for (const auto& e : d.enemyData) carriers += e.bounty == 1 ? 1 : 0;
    EXPECT_EQ(carriers, 7);

    MapData allMain = Entries(4, 4);  // 3 carriers by count, 4 main units
    DistributeCoins(allMain, 40, rng);
    // 40 / 3 rounds to 13 and the fourth main unit gets the same, so 52 is paid: the total sets
    // the share and does not cap the sum.
    for (const auto& e : allMain.enemyData) EXPECT_EQ(e.bounty, 13);
}

// Positions come both as an array and as an object with x and y, and either form has to be read.
TEST(MapData, ParsesEveryListAndReadsAbsentListsAsEmpty) {
    Json j = Json::parse(R"({
        "enemyData": [{"id": 3, "level": 2, "position": [4.5, 1], "zoneId": 2, "packId": 2, "isMainUnit": true,
                       "isCanJump": false, "items": [{"type": 2, "value": 7.5, "dropRate": 50}]},
                      {"id": 1, "level": 1, "position": {"x": 1, "y": 2}, "zoneId": 1, "packId": 1}],
        "bomberData": [{"position": [10, 5], "isFromLeft": false, "levelInNormal": 4}],
        "bossData": {"position": [90, 3], "bossId": 1001}
    })");
    engine::JsonError err;
    auto d = ParseMapData(j, "JSON/Map Enemy Data/9.9.json", err);
    ASSERT_TRUE(d.has_value()) << err.ToString();
    ASSERT_EQ(d->enemyData.size(), 2u);
    const auto& e = d->enemyData[0];
    EXPECT_EQ(e.id, 3);
    EXPECT_EQ(e.position, (engine::Vector2{4.5f, 1}));
    EXPECT_EQ(e.zoneId, 2);
    EXPECT_TRUE(e.isMainUnit);
    EXPECT_FALSE(e.isCanJump);
    ASSERT_EQ(e.items.size(), 1u);
    EXPECT_EQ(e.items[0].type, ItemDropType::Coin);
    EXPECT_EQ(d->enemyData[1].index, 1);  // defaults to its place in the list
    EXPECT_FALSE(d->bomberData[0].isFromLeft);
    EXPECT_TRUE(d->helicopterData.empty());
    EXPECT_EQ(d->bossData.bossId, 1001);
}

// A wrong value is reported at its own path, a missing member at the object that lacks it. Some
// numbers sit past a type's range: 4294967296 is 2^32, one more than 32 bits hold, and 1e39
// exceeds the largest float, about 3.4e38.
TEST(MapData, FaultsNameTheFileAndTheJsonPath) {
    struct Case {
        const char* text;
        const char* pointer;
    } cases[] = {
        {R"({"enemyData": [{"id": 1, "level": 1, "position": [0, 0], "zoneId": 1, "packId": 1}, {"id": "rifle"}]})",
         "/enemyData/1/id"},
        {R"({"enemyData": [{"id": 1, "level": 1, "position": [0, 0], "zoneId": 1, "packId": 1,
                            "items": [{"type": 99, "value": 0, "dropRate": 5}]}]})",
         "/enemyData/0/items/0/type"},
        {R"({"bomberData": {"position": [1, 2]}})", "/bomberData"},
        {R"({"enemyData": [{"level": 1}]})", "/enemyData/0"},
        // Members the stage plays from, and numbers it can hold.
        {R"({"enemyData": [{"id": 1, "level": 1, "position": [0, 0], "packId": 1}]})", "/enemyData/0"},
        {R"({"enemyData": [{"id": 1, "level": 1, "position": [0, 0], "zoneId": 1, "packId": 1e38}]})",
         "/enemyData/0/packId"},
        {R"({"enemyData": [{"id": 4294967296, "level": 1, "position": [0, 0], "zoneId": 1, "packId": 1}]})",
         "/enemyData/0/id"},
        {R"({"enemyData": [{"id": 1, "level": 0, "position": [0, 0], "zoneId": 1, "packId": 1}]})",
         "/enemyData/0/level"},
        {R"({"enemyData": [{"id": 1, "level": 1, "position": [0, 1e39], "zoneId": 1, "packId": 1}]})",
         "/enemyData/0/position/1"},
        {R"({"enemyData": [{"id": 1, "level": 1, "position": [0, 0], "zoneId": 1, "packId": 1,
                            "items": [{"type": 1e18, "value": 0, "dropRate": 5}]}]})",
         "/enemyData/0/items/0/type"},
        {R"({"enemyData": [{"id": 1, "level": 1, "position": [0, 0], "zoneId": 1, "packId": 1,
                            "items": [{"type": 0, "value": 0, "dropRate": 500}]}]})",
         "/enemyData/0/items/0/dropRate"},
        {R"({"enemyData": [{"id": 1, "level": 1, "position": [0, 0], "zoneId": 1, "packId": 1,
                            "items": [{"type": 0, "dropRate": 5}]}]})",
         "/enemyData/0/items/0"},
        {R"({"bomberData": [{"position": [1, 2]}]})", "/bomberData/0"},
        {R"({"bossData": {"position": [1, 2], "bossId": -1}})", "/bossData/bossId"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::JsonError err;
        // The text must be valid JSON, because a syntax error would throw here before the reader
        // is reached.
        EXPECT_FALSE(ParseMapData(Json::parse(c.text), "JSON/Map Enemy Data/9.9.json", err).has_value());
        EXPECT_EQ(err.file, "JSON/Map Enemy Data/9.9.json");
        EXPECT_EQ(err.pointer, c.pointer) << err.ToString();
    }
}

TEST(MapData, TheStageDataIsParsedOnceAndEachRunWorksOnACopy) {
    // Without this, an entry cached by an earlier test could answer the first call.
    MapUtils::ClearMapDataCache();
    auto a = MapUtils::GetMapData("1.1");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(MapUtils::GetMapData("1.1"), a);  // cached
    // Copies the data behind the pointer, so growing the list leaves the cached one as it was.
    MapData run = *a;
    run.enemyData.push_back({});
    EXPECT_NE(run.enemyData.size(), MapUtils::GetMapData("1.1")->enemyData.size());

    engine::LogCapture log;
    EXPECT_EQ(MapUtils::GetMapData("no.such"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no.such"));
}

}  // namespace
