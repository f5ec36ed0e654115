#pragma once
// The per-stage spawn data ("JSON/Map Enemy Data/<stage>"): the stage's enemies, air-strike and
// helicopter points and its boss point. Plain records, copied whole for each run, so the coin
// carriers of one run never leak into the next.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/resources/JsonError.h"
#include "foundation/GameEnums.h"

namespace engine {
using Json = nlohmann::ordered_json;
}

namespace game {

// An item an enemy drops at death; the fields of the drop record (type, value, dropRate).
struct MapItemDrop {
    ItemDropType type = ItemDropType::Coin;
    float value = 0;
    float dropRate = 0;
};

struct EnemySpawnData {
    int index = 0;
    int id = 0;
    int level = 1;
    engine::Vector2 position{};
    int zoneId = 1;
    int packId = 1;
    bool isMainUnit = false;
    bool isCanMove = true;
    bool isCanJump = true;
    bool isRunPassArea = false;
    int bounty = 0;
    std::vector<MapItemDrop> items;
};

struct BomberPointData {
    engine::Vector2 position{};
    bool isFromLeft = true;
    int levelInNormal = 1;
};

struct HelicopterPointData {
    engine::Vector2 position{};
    int levelInNormal = 1;
    bool isFinalBoss = false;
};

struct BossPointData {
    engine::Vector2 position{};
    int bossId = 0;  // 0: the stage has no boss
};

struct MapData {
    std::vector<EnemySpawnData> enemyData;
    std::vector<BomberPointData> bomberData;
    std::vector<HelicopterPointData> helicopterData;
    BossPointData bossData;
};

// Parses the spawn data; absent lists read as empty. Each entry must carry the members the game
// plays from (an enemy's id, level, position, zoneId and packId; a drop's type, value and
// dropRate; a point's position and level; the boss's position and bossId), numbers within the
// ranges the game plays. Faults go to `error` (file and JSON path).
std::optional<MapData> ParseMapData(const engine::Json& json, const std::string& file, engine::JsonError& error);
// Loads and parses a resource; faults are logged.
std::optional<MapData> LoadMapData(std::string_view resourcePath);

// The coin split of a run, in exact integers: carriers = round(n * 0.7), share =
// round(total / carriers), both halves to even; every main unit carries, then carriers are drawn
// without repetition from the others. Every bounty is reset first. Each carrier gets
// max(share, 1). Answers the share.
struct CoinDistribution {
    int carriers = 0;
    int share = 0;
};
CoinDistribution ComputeCoinDistribution(int entries, int total);
CoinDistribution DistributeCoins(MapData& data, int total, engine::Random& random);

}  // namespace game
