#include "enemies/spawners/BaseSpawnLocation.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "enemies/BaseEnemy.h"
#include "enemies/EnemyRoster.h"
#include "enemies/EnemySensor.h"
#include "enemies/EnemyServices.h"
#include "enemies/spawners/SpawnRules.h"
#include "engine/core/Random.h"
#include "engine/resources/JsonUtil.h"

namespace game {

void BaseSpawnLocation::Configure(const engine::Json& f) {
    minLevelUnit = engine::Read<int>(f, "minLevelUnit", minLevelUnit);
    maxLevelUnit = engine::Read<int>(f, "maxLevelUnit", maxLevelUnit);
    spawnPoint = engine::ReadVector2(f, "spawnPoint", spawnPoint);
    if (auto it = f.find("noSpawnTypes"); it != f.end())
        for (const auto& v : *it) noSpawnTypes.push_back(static_cast<SurvivalEnemy>(v.get<int>()));
}

void BaseSpawnLocation::AddUnit(SurvivalEnemy unit, int minLevel, int maxLevel) {
    spawnUnits.push_back(unit);
    minLevelUnit = minLevel;
    maxLevelUnit = maxLevel;
}

bool BaseSpawnLocation::Accepts(SurvivalEnemy unit) const {
    return std::find(noSpawnTypes.begin(), noSpawnTypes.end(), unit) == noSpawnTypes.end();
}

BaseEnemy* BaseSpawnLocation::Make(SurvivalEnemy kind, engine::Vector2 at) {
    BaseEnemy* e = EnemyRoster::GetFromPool(static_cast<int>(kind));
    if (e == nullptr) return nullptr;
    if (FarSensor* far = e->farSensor()) far->SetRadius(kFarSensorRadius);
    int level = engine::Random::Gameplay().Range(minLevelUnit, maxLevelUnit + 1);
    e->Active(e->id, level, at);
    return e;
}

void BaseSpawnLocation::Register(BaseEnemy& e) {
    EnemyServices& run = EnemyServices::Current();
    run.AddUnit(&e);
    run.AddSurvivalUnit(&e);
}

// ---- ground ----

void LocationGround::Configure(const engine::Json& f) {
    BaseSpawnLocation::Configure(f);
    startPosition = engine::ReadVector2(f, "startPosition", startPosition);
}

void LocationGround::Spawn() {
    if (isSpawning) return;
    StartCoroutine(Release(), "Release");
}

engine::Coroutine LocationGround::Release() {
    isSpawning = true;
    std::vector<SurvivalEnemy> queue = spawnUnits;
    engine::Random& r = engine::Random::Gameplay();
    for (SurvivalEnemy kind : queue) {
        if (BaseEnemy* e = Make(kind, spawnPoint)) {
            bool walker = kind == SurvivalEnemy::Knife || kind == SurvivalEnemy::Monkey || kind == SurvivalEnemy::Fire;
            e->canMove = walker || r.Range(1, 101) > 70;
            e->canJump = false;
            e->isRunPassArea = r.Range(1, 11) < 6;
            engine::Vector2 to{startPosition.x + r.Range(-2.0f, 2.0f), startPosition.y};
            float speed = e->baseStats ? std::max(e->baseStats->MoveSpeed(), 0.1f) : 1.0f;
            SpawnRules::Walk(*e, to, engine::Vector2::Distance(transform().position(), to) / speed, true);
            Register(*e);
        }
        co_await engine::Wait(kDelaySpawn);
    }
    isSpawning = false;
    Clear();
}

// ---- parachutists ----

void LocationParachutist::Configure(const engine::Json& f) {
    BaseSpawnLocation::Configure(f);
    mostLeftPoint = engine::ReadVector2(f, "mostLeftPoint", mostLeftPoint);
    mostRightPoint = engine::ReadVector2(f, "mostRightPoint", mostRightPoint);
}

void LocationParachutist::Spawn() {
    engine::Random& r = engine::Random::Gameplay();
    for (SurvivalEnemy kind : spawnUnits) {
        engine::Vector2 at{r.Range(mostLeftPoint.x, mostRightPoint.x), mostLeftPoint.y};
        if (BaseEnemy* e = Make(kind, at)) {
            e->canMove = r.Range(1, 101) > 70;
            e->canJump = false;
            e->isRunPassArea = true;
            Register(*e);
        }
    }
    Clear();
}

}  // namespace game
