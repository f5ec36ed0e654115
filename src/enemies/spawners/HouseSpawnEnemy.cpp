/*
 * Opens a house once, when the soldier reaches its sensor, and holds the camera's top margin until
 * its enemies are dead. Open lifts the door and then starts Release, which walks the units out one
 * after another, while OnUnitDie counts them down. The count covers units still to come as well as
 * living ones, so the house cannot finish in a gap between two releases. The end of a final house
 * also leads to the end of the stage.
 */
#include "enemies/spawners/HouseSpawnEnemy.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "enemies/BaseEnemy.h"
#include "enemies/EnemyServices.h"
#include "enemies/spawners/SpawnRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/JsonUtil.h"
#include "engine/tween/Tween.h"
#include "foundation/EventDispatcherExtension.h"
#include "level/CameraFollow.h"
#include "level/Map.h"
#include "units/UnitDieData.h"

namespace game {

void HouseSpawnEnemy::Configure(const engine::Json& f) {
    using engine::Read;
    isFinalHouse = Read<bool>(f, "isFinalHouse", isFinalHouse);
    lockPointTop = engine::ReadVector2(f, "lockPointTop", lockPointTop);
    spawnPoint = engine::ReadVector2(f, "spawnPoint", spawnPoint);
    mostLeftPoint = engine::ReadVector2(f, "mostLeftPoint", mostLeftPoint);
    mostRightPoint = engine::ReadVector2(f, "mostRightPoint", mostRightPoint);
    doorName = Read<std::string>(f, "door", doorName);
    totalUnits = Read<int>(f, "totalUnits", totalUnits);
    levelUnit = Read<int>(f, "levelUnit", levelUnit);
    timeDelaySpawn = engine::ReadAmount(f, "timeDelaySpawn", timeDelaySpawn);
    if (auto it = f.find("enemyPrefabs"); it != f.end()) enemyPrefabs = it->get<std::vector<std::string>>();
}

void HouseSpawnEnemy::Start() {
    RegisterListener<EventID::UnitDie>(this, [this](const UnitDieData& d) { OnUnitDie(d.Unit()); });
    bountyPerUnit = SpawnRules::BountyPerUnit(totalUnits);
}

void HouseSpawnEnemy::Open() {
    // Nothing here clears isOpened, so a house releases its units a single time.
    if (isOpened) return;
    isOpened = true;
    if (CameraFollow* cam = CameraFollow::Current()) cam->SetMarginTop(lockPointTop.y);
    engine::GameObject* door = gameObject()->FindDescendant(doorName);
    auto begin = [this] {
        // Deaths are ignored until this is set, so it comes before the first unit is released.
        isActive = true;
        StartCoroutine(Release());
    };
    if (door == nullptr) {
        begin();
        return;
    }
    // The rise is added to the door's present height, so it relies on the door being closed, which
    // the check at the top of Open ensures.
    engine::Tweens::MoveY(door, door->transform().position().y + kDoorRise, kDoorTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete(begin);
}

engine::Coroutine HouseSpawnEnemy::Release() {
    // Starts at the full number, not at zero: with 5 units, the deaths of the first three leave 2,
    // and the house stays active even if nobody is outside at that moment.
    remainingUnits = totalUnits;
    EnemyServices& run = EnemyServices::Current();
    // In the campaign the stage sets the level and levelUnit is ignored; other modes use
    // levelUnit.
    int level = run.Mode() == GameMode::Campaign ? SpawnRules::StageEnemyLevel() : levelUnit;
    for (int i = 0; i < totalUnits; ++i) {
        BaseEnemy* e = SpawnRules::Activate(SpawnRules::Pick(enemyPrefabs), level, spawnPoint, true);
        if (e != nullptr) {
            EnemyPlacement p = e->Placement();
            p.zoneId = -1;
            p.canMove = false;
            p.bounty = bountyPerUnit;
            e->Place(p);
            engine::Vector2 to{engine::Random::Gameplay().Range(mostLeftPoint.x, mostRightPoint.x), mostLeftPoint.y};
            float speed = e->baseStats ? e->baseStats->MoveSpeed() : 1;
            // The floor of 0.1 keeps a unit with no speed from dividing by zero. At speed 2 a
            // distance of 6 units takes 3 s.
            float duration = engine::Vector2::Distance(transform().position(), to) / std::max(speed, 0.1f);
            SpawnRules::Walk(*e, to, duration, true);
            activeUnits.emplace_back(e);
            run.AddUnit(e);
        } else {
            --remainingUnits;  // a template that cannot be made does not hold the house open
        }
        co_await engine::Wait(timeDelaySpawn);
    }
}

void HouseSpawnEnemy::OnUnitDie(BaseUnit* unit) {
    if (!isActive || unit == nullptr) return;
    auto it = std::find(activeUnits.begin(), activeUnits.end(), engine::Handle<BaseUnit>(unit));
    // Units that this house did not release must not lower its count.
    if (it == activeUnits.end()) return;
    activeUnits.erase(it);
    if (--remainingUnits > 0) return;
    // Gives the camera the map's own top margin again; without a camera or a map the margin is
    // left alone and the house still finishes.
    if (CameraFollow* cam = CameraFollow::Current())
        if (Map* map = engine::SceneManager::ActiveScene().FindObjectOfType<Map>()) cam->SetMarginTop(map->marginTop.y);
    isActive = false;
    if (isFinalHouse)
        EnemyServices::Current().ShowSlowMotion(3.5f, [] {
            // The callback captures nothing of the house, so it does not depend on the house still
            // existing when it runs.
            EventDispatcher::Instance().PostEvent<EventID::FinishStage>(nullptr, 0.5f);
        });
}

void HouseSpawnEnemySensor::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!SpawnRules::IsSoldier(other)) return;
    if (engine::GameObject* p = gameObject()->parent())
        if (auto* house = p->GetComponent<HouseSpawnEnemy>()) house->Open();
    // Switches off the sensor's own object, not the house, whose door and coroutine have to go on.
    gameObject()->SetActive(false);
}

}  // namespace game
