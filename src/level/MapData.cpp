#include "level/MapData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Resources.h"

namespace game {
namespace {

using engine::Json;

// Reads an optional member; a present member of the wrong type throws with its path.
template <class T>
T Opt(const Json& j, const char* key, T fallback) {
    auto it = j.find(key);
    return it == j.end() || it->is_null() ? fallback : it->template get<T>();
}

engine::Vector2 OptPoint(const Json& j) {
    auto it = j.find("position");
    return it == j.end() ? engine::Vector2{} : engine::ReadVector2(*it);
}

const Json* OptList(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return nullptr;
    if (!it->is_array()) throw Json::type_error::create(302, std::string(key) + " must be a list", &*it);
    return &*it;
}

}  // namespace

std::optional<MapData> ParseMapData(const Json& json, const std::string& file, engine::JsonError& error) {
    if (!json.is_object()) {
        error = {file, "", "the map data must be an object"};
        return std::nullopt;
    }
    MapData data;
    try {
        if (const Json* list = OptList(json, "enemyData")) {
            for (const Json& e : *list) {
                EnemySpawnData d;
                d.index = Opt(e, "index", static_cast<int>(data.enemyData.size()));
                d.id = e.at("id").get<int>();
                d.level = Opt(e, "level", 1);
                d.position = OptPoint(e);
                d.zoneId = Opt(e, "zoneId", 1);
                d.packId = Opt(e, "packId", 1);
                d.isMainUnit = Opt(e, "isMainUnit", false);
                d.isCanMove = Opt(e, "isCanMove", true);
                d.isCanJump = Opt(e, "isCanJump", true);
                d.isRunPassArea = Opt(e, "isRunPassArea", false);
                d.bounty = Opt(e, "bounty", 0);
                if (const Json* items = OptList(e, "items")) {
                    for (const Json& it : *items) {
                        MapItemDrop item;
                        const Json& type = it.at("type");
                        int t = type.get<int>();
                        if (!IsDefined<ItemDropType>(t))
                            throw Json::type_error::create(302, "unknown item type " + std::to_string(t), &type);
                        item.type = static_cast<ItemDropType>(t);
                        item.value = Opt(it, "value", 0.0f);
                        item.dropRate = Opt(it, "dropRate", 0.0f);
                        d.items.push_back(item);
                    }
                }
                data.enemyData.push_back(std::move(d));
            }
        }
        if (const Json* list = OptList(json, "bomberData")) {
            for (const Json& e : *list)
                data.bomberData.push_back({OptPoint(e), Opt(e, "isFromLeft", true), Opt(e, "levelInNormal", 1)});
        }
        if (const Json* list = OptList(json, "helicopterData")) {
            for (const Json& e : *list)
                data.helicopterData.push_back({OptPoint(e), Opt(e, "levelInNormal", 1), Opt(e, "isFinalBoss", false)});
        }
        if (auto it = json.find("bossData"); it != json.end() && !it->is_null())
            data.bossData = {OptPoint(*it), Opt(*it, "bossId", 0)};
    } catch (const std::exception& e) {
        error = engine::JsonErrorFromException(file, "", e);
        return std::nullopt;
    }
    return data;
}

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
    int64_t q = a / b, r = a % b;
    if (2 * r > b || (2 * r == b && (q % 2) != 0)) ++q;
    return static_cast<int>(q);
}
}  // namespace

CoinDistribution ComputeCoinDistribution(int entries, int total) {
    CoinDistribution d;
    if (entries <= 0) return d;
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
    int bounty = std::max(d.share, 1);
    std::vector<size_t> others;
    int remaining = d.carriers;
    for (size_t i = 0; i < data.enemyData.size(); ++i) {
        EnemySpawnData& e = data.enemyData[i];
        e.bounty = 0;
        if (e.isMainUnit) {
            e.bounty = bounty;
            --remaining;
        } else {
            others.push_back(i);
        }
    }
    // Draw without repetition: a partial shuffle of the others.
    for (size_t k = 0; remaining > 0 && k < others.size(); ++k, --remaining) {
        int pick = random.Range(static_cast<int>(k), static_cast<int>(others.size()));
        std::swap(others[k], others[static_cast<size_t>(pick)]);
        data.enemyData[others[k]].bounty = bounty;
    }
    return d;
}

}  // namespace game
