/*
 * Turns a stage's spawn JSON into MapData records and shares out a run's coins among its enemies.
 * The ReadJson overloads each read one record type through a shared JsonReader, which holds the
 * fault; ParseMapData checks it once after all lists are read and gives back either the whole data
 * or none of it. LoadMapData wraps this with the resource lookup and logging. DistributeCoins
 * works later, on a run's own copy of the data, because it overwrites every bounty.
 */
#include "level/MapData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "foundation/StaticValue.h"

namespace game {
namespace {

using engine::Json;
constexpr int kTopLevel = StaticValue::MAX_LEVEL_ENEMY;
constexpr int kMostInt = std::numeric_limits<int>::max();

}  // namespace

// The records of the file. Members every shipped entry carries are required; flags and the
// index have defaults. Numbers are held to the ranges the game plays.
void ReadJson(engine::JsonReader& r, const Json& j, MapItemDrop& d) {
    int type = 0;
    // A number outside ItemDropType must not reach the cast below. The scope object stays alive
    // until the return, so the fault is recorded under the path of "type".
    if (r.Need(j, "type", type) && !IsDefined<ItemDropType>(type)) {
        auto scope = r.Enter("type");
        r.Fail("unknown item type " + std::to_string(type));
        return;
    }
    d.type = static_cast<ItemDropType>(type);
    r.FieldIn(j, "value", d.value, 0.0f, std::numeric_limits<float>::max(), true);
    r.FieldIn(j, "dropRate", d.dropRate, 0.0f, 100.0f, true);
}

void ReadJson(engine::JsonReader& r, const Json& j, EnemySpawnData& d) {
    r.FieldIn(j, "id", d.id, 0, kMostInt, true);
    r.FieldIn(j, "level", d.level, 1, kTopLevel, true);
    r.Need(j, "position", d.position);
    r.FieldIn(j, "zoneId", d.zoneId, 1, kMostInt, true);
    r.FieldIn(j, "packId", d.packId, 1, kMostInt, true);
    r.Field(j, "isMainUnit", d.isMainUnit);
    r.Field(j, "isCanMove", d.isCanMove);
    r.Field(j, "isCanJump", d.isCanJump);
    r.Field(j, "isRunPassArea", d.isRunPassArea);
    r.FieldIn(j, "bounty", d.bounty, 0, kMostInt);
    r.FieldIn(j, "index", d.index, 0, kMostInt);
    r.Field(j, "items", d.items);
}

void ReadJson(engine::JsonReader& r, const Json& j, BomberPointData& d) {
    r.Need(j, "position", d.position);
    r.Field(j, "isFromLeft", d.isFromLeft);
    r.FieldIn(j, "levelInNormal", d.levelInNormal, 1, kTopLevel, true);
}

void ReadJson(engine::JsonReader& r, const Json& j, HelicopterPointData& d) {
    r.Need(j, "position", d.position);
    r.FieldIn(j, "levelInNormal", d.levelInNormal, 1, kTopLevel, true);
    r.Field(j, "isFinalBoss", d.isFinalBoss);
}

void ReadJson(engine::JsonReader& r, const Json& j, BossPointData& d) {
    r.Need(j, "position", d.position);
    r.FieldIn(j, "bossId", d.bossId, 0, kMostInt, true);
}

std::optional<MapData> ParseMapData(const Json& json, const std::string& file, engine::JsonError& error) {
    if (!json.is_object()) {
        error = {file, "", "the map data must be an object"};
        return std::nullopt;
    }
    engine::JsonReader r(file);
    MapData data;
    r.Field(json, "enemyData", data.enemyData);
    r.Field(json, "bomberData", data.bomberData);
    r.Field(json, "helicopterData", data.helicopterData);
    r.Field(json, "bossData", data.bossData);
    // The index pass below pairs data.enemyData[i] with entry i of the JSON list, so it may run
    // only once the list has been read without a fault.
    if (!r.ok()) {
        error = *r.error();
        return std::nullopt;
    }
    // An entry without an index takes its place in the list.
    for (size_t i = 0; i < data.enemyData.size(); ++i)
        if (!json.at("enemyData").at(i).contains("index")) data.enemyData[i].index = static_cast<int>(i);
    return data;
}

// Both failure paths, an unreadable resource and faulty data, log the error here and answer
// nullopt, so a caller need not log again.
std::optional<MapData> LoadMapData(std::string_view resourcePath) {
    engine::JsonError error;
    auto json = engine::Resources::LoadJsonShared(resourcePath, engine::ResourceKind::Text, &error);
    if (!json) {
        engine::Log::Error(error.ToString());
        return std::nullopt;
    }
    std::string file = engine::Resources::DisplayName(resourcePath, engine::ResourceKind::Text);
    auto data = ParseMapData(*json, file, error);
    if (!data) engine::Log::Error(error.ToString());
    return data;
}

namespace {
// a / b to the nearest integer, halves to even; a >= 0, b > 0.
int DivRoundHalfEven(int64_t a, int64_t b) {
    // Comparing 2 * r with b avoids fractions: 35 / 10 gives q 3 and r 5, a tie with an odd q, so
    // 4; 105 / 10 gives q 10 and r 5, a tie with an even q, so 10.
    int64_t q = a / b, r = a % b;
    if (2 * r > b || (2 * r == b && (q % 2) != 0)) ++q;
    return static_cast<int>(q);
}
}  // namespace

CoinDistribution ComputeCoinDistribution(int entries, int total) {
    CoinDistribution d;
    if (entries <= 0) return d;
    // Widened to 64 bits before the multiplication, so a large entry count can't overflow. One
    // entry gives 7 / 10, which rounds to 1.
    d.carriers = DivRoundHalfEven(int64_t{entries} * 7, 10);
    d.share = d.carriers > 0 ? DivRoundHalfEven(std::max(total, 0), d.carriers) : 0;
    return d;
}

CoinDistribution DistributeCoins(MapData& data, int total, engine::Random& random) {
    if (total < 0) {
        engine::Log::Warning(engine::Format("Coin drop {0} below 0 read as 0", {total}));
        total = 0;
    }
    CoinDistribution d = ComputeCoinDistribution(static_cast<int>(data.enemyData.size()), total);
    // A small total can round the share to 0: 5 entries make 4 carriers, and 2 / 4 is a tie that
    // goes to 0. Carriers then still get 1 each, while the returned share stays 0.
    int bounty = std::max(d.share, 1);
    std::vector<size_t> others;
    int remaining = d.carriers;
    for (size_t i = 0; i < data.enemyData.size(); ++i) {
        EnemySpawnData& e = data.enemyData[i];
        e.bounty = 0;
        if (e.isMainUnit) {
            e.bounty = bounty;
            // This may go below zero when there are more main units than carriers; the loop below
            // then draws nobody, and every main unit keeps its bounty.
            --remaining;
        } else {
            others.push_back(i);
        }
    }
    // Draw without repetition: a partial shuffle of the others.
    for (size_t k = 0; remaining > 0 && k < others.size(); ++k, --remaining) {
        // The pick comes from position k onwards, so entries already drawn can't come up again. It
        // indexes others directly, so the upper bound has to be exclusive.
        int pick = random.Range(static_cast<int>(k), static_cast<int>(others.size()));
        std::swap(others[k], others[static_cast<size_t>(pick)]);
        data.enemyData[others[k]].bounty = bounty;
    }
    return d;
}

}  // namespace game
