/*
 * Runs a stage as a chain of zones that open once their main enemies are dead. Init copies the map
 * data, counts main enemies by zone, places objects and locks zone 1 if it has any. From then on
 * OnUnitDie lowers the counts and the EnterZone event changes the current zone; either can lead to
 * OnCurrentZoneClear, which opens the way on or ends the stage. mainEnemies holds the counts by
 * zone and remainingMainUnit mirrors the current one, so a change to that zone must reach both.
 */
#include "level/Map.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "level/CameraFollow.h"
#include "level/MapRun.h"
#include "level/MapUtils.h"
#include "level/RunUnit.h"
#include "level/SlowMotion.h"
#include "level/Zone.h"

namespace game {

namespace {
std::map<std::string, Map::ObjectPlacer>& ObjectPlacers() {
    // A function-local static exists from its first use, so SetObjectPlacer works even during
    // static initialisation.
    static std::map<std::string, Map::ObjectPlacer> placers;
    return placers;
}
}  // namespace

void Map::SetObjectPlacer(const std::string& type, ObjectPlacer placer) {
    ObjectPlacers()[type] = std::move(placer);
}

std::string Map::FileName() const {
    const std::string& id = stageNameId;
    if (id.size() > 4 && id.compare(id.size() - 4, 4, ".tmj") == 0) return id;
    return "Map/" + id + ".tmj";
}

void Map::Init(const MapInitSettings& settings) {
    if (initialised_) {
        engine::Log::Warning(engine::Format("Map {0} is already set up", {stageNameId}));
        return;
    }
    initialised_ = true;
    SetDefaultMapMargin();

    std::shared_ptr<const MapData> source = settings.data ? settings.data : MapUtils::GetMapData(stageNameId);
    // A missing source gives an empty MapData, so no main enemies are counted and zone 1 is not
    // locked.
    mapData = source ? *source : MapData{};  // the run's own copy
    mainEnemies.clear();
    for (size_t i = 0; i < mapData.enemyData.size(); ++i) {
        const EnemySpawnData& e = mapData.enemyData[i];
        if (e.isMainUnit) ++mainEnemies[e.zoneId];
        // An enemy of a zone the map does not have is never met; a main one would hold its zone.
        if (!mainZones.empty() && GetZone(e.zoneId) == nullptr)
            engine::Log::Error(engine::Format("{0}{1}.json: /enemyData/{2}/zoneId: {3} is no zone of {4}",
                                              {StaticValue::PATH_JSON_MAP_ENEMY_DATA, stageNameId, static_cast<int>(i),
                                               e.zoneId, FileName()}));
    }

    CoinCompleteStage = settings.coinCompleteStage;
    engine::Random& random = settings.random ? *settings.random : engine::Random::Gameplay();
    DistributeCoins(mapData, settings.coinDrop, random);

    // With no placers registered at all, objects are passed over silently; once one exists, an
    // unknown type is logged as an error.
    const auto& placers = ObjectPlacers();
    for (size_t i = 0; i < objectsToPlace.size(); ++i) {
        const MapObjectData& o = objectsToPlace[i];
        if (auto it = placers.find(o.type); it != placers.end())
            it->second(*this, o);
        else if (!placers.empty())
            engine::Log::Error(engine::Format("{0}: object {1} '{2}': unknown type '{3}', left out",
                                              {FileName(), o.id, o.name, o.type}));
    }
    if (placeObjects) placeObjects(*this);

    CurrentZoneId = 1;
    // LockCurrentZone reads the count made here, so the two keep this order.
    CountMainEnemies();
    LockCurrentZone();

    auto& bus = EventDispatcher::Instance();
    bus.RegisterListener<EventID::EnterZone>(this, [this](int zoneId) { OnEnterZone(zoneId); });
}

Zone* Map::GetZone(int zoneId) const {
    // Handles whose zone is gone are skipped, and with duplicate ids the first match wins.
    for (const auto& h : mainZones)
        if (Zone* z = h.Get(); z != nullptr && z->id == zoneId) return z;
    return nullptr;
}

Zone* Map::GetCurrentZone() const {
    return GetZone(CurrentZoneId);
}

void Map::SetDefaultMapMargin() {
    if (CameraFollow* cam = CameraFollow::Current()) {
        cam->SetMarginLeft(marginLeft.x);
        cam->SetMarginRight(marginRight.x);
        cam->SetMarginTop(marginTop.y);
        cam->SetMarginBottom(marginBottom.y);
    }
}

void Map::CountMainEnemies() {
    // OnUnitDie lowers these counts for zones other than the current one too, so main enemies
    // killed before their zone is entered are not waited for.
    auto it = mainEnemies.find(CurrentZoneId);
    remainingMainUnit = it != mainEnemies.end() ? it->second : 0;
    if (remainingMainUnit > 0)
        engine::Log::Info(engine::Format("Zone {0} has {1} main enemy", {CurrentZoneId, remainingMainUnit}));
    else
        engine::Log::Info(engine::Format("Zone {0} has no main enemy", {CurrentZoneId}));
}

void Map::LockCurrentZone() {
    Zone* zone = GetCurrentZone();
    if (zone == nullptr) {
        engine::Log::Info("No main zone id matching to active");
        return;
    }
    if (remainingMainUnit > 0) {
        zone->Lock();
    } else {
        SetDefaultMapMargin();
        zone->ShowWallEnd(false);
    }
}

void Map::AddMainUnitToCurrentZone(IRunUnit* /*unit*/) {
    ++mainEnemies[CurrentZoneId];
    ++remainingMainUnit;
    // A zone already cleared does not close again; the unit still counts if it comes back.
}

void Map::OnEnterZone(int zoneId) {
    // A second entry of the zone the soldier is in would count it as passed and remove its
    // own enemies as stragglers.
    if (zoneId == CurrentZoneId) return;
    previousZoneId = CurrentZoneId;
    CurrentZoneId = zoneId;
    CountMainEnemies();
    if (std::find(passedZones.begin(), passedZones.end(), previousZoneId) == passedZones.end())
        passedZones.push_back(previousZoneId);
    // A zone without main enemies clears on entry; with no last enemy to show, a final zone
    // finishes without slow motion.
    if (remainingMainUnit <= 0) OnCurrentZoneClear(nullptr);
    RemoveStragglers();
}

void Map::RemoveStragglers() {
    MapRun* r = run();
    if (r == nullptr) return;
    // Units are collected first because Deactive may change the list that ForEachEnemy is walking.
    // Zone -1 counts as passed at all times.
    std::vector<IRunUnit*> leaving;
    r->ForEachEnemy([&](IRunUnit& u) {
        int z = u.ZoneId();
        bool passed = z == -1 || std::find(passedZones.begin(), passedZones.end(), z) != passedZones.end();
        if (passed && u.IsOutOfScreen()) leaving.push_back(&u);
    });
    for (IRunUnit* u : leaving) u->Deactive();
}

void Map::OnUnitDie(const IRunUnit& unit, engine::Component* unitComponent) {
    if (!unit.IsMainUnit()) return;
    int zone = unit.ZoneId();
    if (auto it = mainEnemies.find(zone); it != mainEnemies.end()) --it->second;
    // A death elsewhere only lowers that zone's own count and cannot clear the current zone.
    if (zone != CurrentZoneId) return;
    --remainingMainUnit;
    engine::Log::Info(engine::Format("Current zone {0} remaining {1} main unit", {CurrentZoneId, remainingMainUnit}));
    if (remainingMainUnit <= 0) OnCurrentZoneClear(unitComponent);
}

void Map::OnCurrentZoneClear(engine::Component* lastEnemy) {
    // Each zone clears once, whatever counts keep arriving.
    if (std::find(clearedZones_.begin(), clearedZones_.end(), CurrentZoneId) != clearedZones_.end()) return;
    clearedZones_.push_back(CurrentZoneId);
    remainingMainUnit = 0;
    engine::Log::Info(engine::Format("Main zone {0} clear, GO !", {CurrentZoneId}));
    Zone* zone = GetCurrentZone();
    if (zone != nullptr) zone->ShowObjects(true);
    // A zone that holds its walls keeps the camera limits too, and further down it skips the pan
    // and the arrow.
    bool holdWalls = zone != nullptr && zone->isLockWallEndWhenClear;
    if (!holdWalls) SetDefaultMapMargin();

    if (zone != nullptr && zone->isFinalZone) {
        if (Zone* previous = GetZone(previousZoneId)) previous->ShowWallEnd(false);
        // With isFinishedByBoss set, clearing the final zone does not end the stage: no
        // FinishStage is posted from here.
        if (isFinishedByBoss) return;
        zone->Lock();
        if (MapRun* r = run()) r->ActiveIngameUI(false);
        CameraFollow* cam = CameraFollow::Current();
        SlowMotion* slow = cam != nullptr ? cam->slowMotion() : nullptr;
        if (lastEnemy != nullptr && slow != nullptr) {
            // The slow motion may outlast the map, so the callback holds a handle and does nothing
            // once the map is gone.
            engine::Handle<Map> self(this);
            slow->Show(kFinishSlowMotion, [self] {
                if (Map* m = self.Get()) m->PostFinishStage();
            });
        } else {
            PostFinishStage();
        }
        return;
    }
    if (zone == nullptr || holdWalls) return;
    zone->ShowWallEnd(false);
    EventDispatcher::Instance().PostEvent<EventID::MoveCameraToNewZone>(this, zone->id);
    if (MapRun* r = run()) r->ShowGoArrow(zone->wallEndLockDir == CameraLockDirection::Left);
}

void Map::PostFinishStage() {
    // FinishStage goes out at most once per map; the flag is set before posting, so a nested call
    // returns at once.
    if (finishPosted_) return;
    finishPosted_ = true;
    EventDispatcher::Instance().PostEvent<EventID::FinishStage>(this, kFinishStageDelay);
}

void Map::SetRun(engine::Component* r) {
    run_ = engine::Handle<engine::Component>(r);
}

MapRun* Map::run() const {
    // Null both when the component is gone and when it is not a MapRun, so callers test the
    // result.
    return dynamic_cast<MapRun*>(run_.Get());
}

float Map::Progress(float x) const {
    float span = mapEndPoint.x - playerSpawnPoint.x;
    // An equal start and end would divide by zero. The signed span also serves stages that run
    // leftward: spawn 100, end 0 and x = 75 give -25 / -100 = 0.25.
    if (span == 0) return 0;
    return engine::mathf::Clamp01((x - playerSpawnPoint.x) / span);
}

}  // namespace game
