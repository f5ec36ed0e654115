/*
 * Ties enemy ids to component types and templates, and fills the component registry with
 * everything the enemies need. A spawn goes from the id to an EnemyKind row, from the row to its
 * template path, from the path to a pool, and ends with activation and entry among the scene's
 * units. The same rows serve registration: each becomes a factory that builds the enemy and stamps
 * it with its row. A failed lookup travels back along this path as an empty string and then as
 * null.
 */
#include "enemies/EnemyRoster.h"

#include "enemies/BaseEnemy.h"
#include "enemies/BaseGrenadeEnemy.h"
#include "enemies/BaseGunEnemy.h"
#include "enemies/BaseItemDrop.h"
#include "enemies/BaseMeleeWeaponEnemy.h"
#include "enemies/EnemyBazooka.h"
#include "enemies/EnemyFire.h"
#include "enemies/EnemyFlame.h"
#include "enemies/EnemyGeneral.h"
#include "enemies/EnemyGrenade.h"
#include "enemies/EnemyKnife.h"
#include "enemies/EnemyMarine.h"
#include "enemies/EnemyMonkey.h"
#include "enemies/EnemyParachutist.h"
#include "enemies/EnemyPools.h"
#include "enemies/EnemyRifle.h"
#include "enemies/EnemySensor.h"
#include "enemies/EnemySniper.h"
#include "enemies/EnemySpider.h"
#include "enemies/EnemyServices.h"
#include "enemies/HudGunDrop.h"
#include "enemies/ItemDropController.h"
#include "enemies/PoisonWater.h"
#include "enemies/spawners/AlarmSpawner.h"
#include "enemies/spawners/BaseSpawnLocation.h"
#include "enemies/spawners/HouseSpawnEnemy.h"
#include "enemies/spawners/TriggerPointAir.h"
#include "enemies/spawners/MapObjectPlacer.h"
#include "enemies/vehicles/VehicleRoster.h"
#include "enemies/bosses/BossRoster.h"
#include "enemies/spawners/TriggerPointBoss.h"
#include "enemies/spawners/TriggerPointSpawnWaveEnemy.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "foundation/EnumTraits.h"
#include "foundation/GameEnums.h"
#include "level/MapData.h"
#include "level/triggers/TriggerLockType2.h"
#include "level/Map.h"
#include "level/triggers/TriggerOpenTransportDoor.h"
#include "weapons/WeaponComponents.h"
#include "weapons/grenades/BaseGrenade.h"
#include "weapons/melee/BaseMeleeWeapon.h"
#include "weapons/melee/WindBlade.h"

namespace game {

void EnemyKind::Register() const {
    // The factory keeps a pointer to the row, not a copy, so the row must outlive the
    // registration. The rows of EnemyRoster::Kinds() do, being held in a static vector;
    // registering a temporary EnemyKind would leave the pointer dangling.
    const EnemyKind* row = this;
    engine::ComponentRegistry::Register(typeName, [row]() -> std::unique_ptr<engine::Component> {
        std::unique_ptr<BaseEnemy> e = row->make();
        // The kind is set before the enemy leaves the factory, so no caller of the factory sees
        // one without it.
        e->SetKind(*row);
        return e;
    });
}

void EnemyKind::PostKill(engine::Component* sender) const {
    // The general event goes out first and carries the id; listeners to the kind's own event are
    // told after it. A row without postKillTag posts only the general one.
    EventDispatcher::Instance().PostEvent<EventID::KillEnemy>(sender, id);
    if (postKillTag != nullptr) postKillTag(sender);
}

const std::vector<EnemyKind>& EnemyRoster::Kinds() {
    using E = SurvivalEnemy;
    // Built once, at the first call, and constant from then on. That keeps the addresses of the
    // rows stable, which the pointers returned by Find and those held by the factories need. The
    // template path of a row is also the key of its pool, so two rows with the same path would
    // share one pool.
    static const std::vector<EnemyKind> kinds = {
        Kind<EnemyRifle, EventID::KillEnemyRifle>(ToInt(E::Rifle), "EnemyRifle", "Enemy/enemy_rifle"),
        Kind<EnemyGeneral, EventID::KillEnemyGeneral>(ToInt(E::General), "EnemyGeneral", "Enemy/enemy_general"),
        Kind<EnemyGrenade, EventID::KillEnemyGrenade>(ToInt(E::Grenade), "EnemyGrenade", "Enemy/enemy_grenade"),
        Kind<EnemyKnife, EventID::KillEnemyKnife>(ToInt(E::Knife), "EnemyKnife", "Enemy/enemy_knife"),
        Kind<EnemySniper, EventID::KillEnemySniper>(ToInt(E::Sniper), "EnemySniper", "Enemy/enemy_sniper"),
        Kind<EnemyFire, EventID::KillEnemyFire>(ToInt(E::Fire), "EnemyFire", "Enemy/enemy_fire"),
        Kind<EnemyParachutist>(ToInt(E::Parachutist), "EnemyParachutist", "Enemy/enemy_parachutist"),
        Kind<EnemyMonkey>(ToInt(E::Monkey), "EnemyMonkey", "Enemy/enemy_monkey"),
        Kind<EnemyBazooka>(ToInt(E::Bazooka), "EnemyBazooka", "Enemy/enemy_bazooka"),
        // The creatures of maps 2 and 3 have no survival number.
        Kind<EnemySpider>(12, "EnemySpider", "Enemy/enemy_spider"),
        Kind<EnemyMarine>(13, "EnemyMarine", "Enemy/enemy_marine"),
    };
    return kinds;
}

// Searches this table first and the vehicles second, and the first match wins: a new vehicle with
// the id of a soldier would never be found. The pointer belongs to the table and must not be
// deleted. Bosses are not looked up here.
const EnemyKind* EnemyRoster::Find(int id) {
    for (const auto& k : Kinds())
        if (k.id == id) return &k;
    // Tanks, artillery and aircraft are spawned from stage data like the soldiers.
    for (const auto& k : VehicleRoster::Kinds())
        if (k.id == id) return &k;
    return nullptr;
}

// For example, id 12 gives "Enemy/enemy_spider". An id in neither table is logged and gives an
// empty string, which GetFromPool turns into null.
std::string EnemyRoster::TemplatePath(int id) {
    if (const EnemyKind* k = Find(id)) return k->templatePath;
    engine::Log::Error("Enemy id not in list prefabs=" + std::to_string(id));
    return {};
}

BaseEnemy* EnemyRoster::GetFromPool(int id) {
    std::string path = TemplatePath(id);
    // The empty path is caught here so that the pools are not asked for a template without a name.
    return path.empty() ? nullptr : EnemyPools::Current().Take(path);
}

// Null has two meanings for the caller: no enemy could be had for the id, or the enemy refused to
// become active.
BaseEnemy* EnemyRoster::SpawnFromData(const EnemySpawnData& data) {
    BaseEnemy* e = GetFromPool(data.id);
    if (e == nullptr) return nullptr;
    // The enemy arrives inactive, so the test below only makes sense after this call: still being
    // inactive then means that activation was refused.
    e->Active(data);
    if (!e->gameObject()->activeSelf()) return nullptr;  // refused (not a campaign run)
    // Reached only by an active enemy, so a refused one is not entered among the units.
    EnemyServices::Current().AddUnit(e);
    return e;
}

void RegisterEnemyComponents() {
    using engine::ComponentRegistry;
    // A stage's arenas and air fights become scene objects when its map is set up.
    RegisterMapObjectPlacers();
    // One name stands for the whole batch. EnemyRifle is the first row registered below, so a
    // second call stops here and only the map object placers above are registered again.
    // Registering that name elsewhere beforehand would skip everything that follows.
    if (ComponentRegistry::Has("EnemyRifle")) return;
    for (const EnemyKind& k : EnemyRoster::Kinds()) k.Register();
    // Parts of the kinds.
    ComponentRegistry::Register<EnemyMonkeyColliderArm>("EnemyMonkeyColliderArm");
    ComponentRegistry::Register<EnemyFlame>("EnemyFlame");
    // Sensors and carried weapons.
    ComponentRegistry::Register<FarSensor>("FarSensor");
    ComponentRegistry::Register<NearSensor>("NearSensor");
    ComponentRegistry::Register<GunEnemyRifle>("GunEnemyRifle");
    ComponentRegistry::Register<GunEnemyPistol>("GunEnemyPistol");
    ComponentRegistry::Register<GunEnemyAWP>("GunEnemyAWP");
    ComponentRegistry::Register<GunEnemyBazooka>("GunEnemyBazooka");
    ComponentRegistry::Register<BaseGrenadeEnemy>("BaseGrenadeEnemy");
    ComponentRegistry::Register<BaseMeleeWeaponEnemy>("BaseMeleeWeaponEnemy");
    // The soldier's grenades and melee weapons come with the weapons.
    RegisterWeaponComponents();
    // Spawners of the campaign levels.
    ComponentRegistry::Register<TriggerPointSpawnWaveEnemy>("TriggerPointSpawnWaveEnemy");
    ComponentRegistry::Register<HouseSpawnEnemy>("HouseSpawnEnemy");
    ComponentRegistry::Register<HouseSpawnEnemySensor>("HouseSpawnEnemySensor");
    ComponentRegistry::Register<MilitaryBase>("MilitaryBase");
    ComponentRegistry::Register<MilitaryBaseSensor>("MilitaryBaseSensor");
    ComponentRegistry::Register<LabDoorSpawnEnemy>("LabDoorSpawnEnemy");
    ComponentRegistry::Register<TriggerPointBoss>("TriggerPointBoss");
    ComponentRegistry::Register<TriggerPointBomber>("TriggerPointBomber");
    ComponentRegistry::Register<TriggerPointHelicopter>("TriggerPointHelicopter");
    ComponentRegistry::Register<LocationGround>("LocationGround");
    ComponentRegistry::Register<LocationParachutist>("LocationParachutist");
    ComponentRegistry::Register<LocationHouse>("LocationHouse");
    ComponentRegistry::Register<LocationElevator>("LocationElevator");
    // The bombardier and helicopter locations share one class. The second factory differs only in
    // setting isHelicopter, which is why these two are written out as functions instead of using
    // the typed form.
    ComponentRegistry::Register("LocationBombardier", [] { return std::unique_ptr<engine::Component>(new LocationAircraft()); });
    ComponentRegistry::Register("LocationHelicopter", [] {
        auto* l = new LocationAircraft();
        l->isHelicopter = true;
        return std::unique_ptr<engine::Component>(l);
    });
    ComponentRegistry::Register<TriggerLockType2>("TriggerLockType2");
    ComponentRegistry::Register<LabAutoDoorSensor>("LabAutoDoorSensor");
    ComponentRegistry::Register<TriggerOpenTransportDoor>("TriggerOpenTransportDoor");
    ComponentRegistry::Register<TransportDoorEnter>("TransportDoorEnter");
    // Level objects beside the enemies.
    ComponentRegistry::Register<PoisonWater>("PoisonWater");
    ComponentRegistry::Register<DropContainter>("DropContainter");
    // Drops.
    ComponentRegistry::Register<ItemDropController>("ItemDropController");
    ComponentRegistry::Register<ItemDropHealth>("ItemDropHealth");
    ComponentRegistry::Register<ItemDropCoin>("ItemDropCoin");
    ComponentRegistry::Register<ItemDropGun>("ItemDropGun");
    ComponentRegistry::Register<HudGunDrop>("HudGunDrop");
    // The vehicles, aircraft and bosses of their own rosters.
    RegisterVehicleComponents();
    // Like the vehicles before it, this lies behind the early return above, so a repeated call
    // does not reach it.
    RegisterBossComponents();
}

}  // namespace game
