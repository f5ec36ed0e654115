/*
 * Holds the table of vehicle kinds and feeds it to the component registry. Each row ties an id, a
 * component name and a template path to a class and to the event for its kill. Registration walks
 * the same table, so a new vehicle needs only a row here, while projectiles and level objects are
 * registered by separate calls.
 */
#include "enemies/vehicles/VehicleRoster.h"

#include <memory>

#include "enemies/vehicles/Bomb.h"
#include "enemies/vehicles/BulletTankCannon.h"
#include "enemies/vehicles/EnemyBomber.h"
#include "enemies/vehicles/EnemyHelicopter.h"
#include "enemies/vehicles/EnemyTank.h"
#include "enemies/vehicles/EnemyTankCannon.h"
#include "engine/resources/ComponentRegistry.h"
#include "foundation/EnumTraits.h"
#include "foundation/GameEnums.h"
#include "foundation/StaticValue.h"
#include "level/objects/DestructibleUnit.h"
#include "level/objects/LevelObjectRoster.h"
#include "weapons/ProjectileKinds.h"

namespace game {

const std::vector<EnemyKind>& VehicleRoster::Kinds() {
    using E = SurvivalEnemy;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<EnemyKind> kinds = {
        Kind<EnemyHelicopter, EventID::KillEnemyFlying>(ToInt(E::Helicopter), "EnemyHelicopter",
                                                        "Enemy/Vehicles/enemy_helicopter"),
        Kind<EnemyBomber, EventID::KillEnemyFlying>(ToInt(E::Bomber), "EnemyBomber", "Enemy/Vehicles/enemy_bomber"),
        Kind<EnemyTank, EventID::KillEnemyTank>(ToInt(E::Tank), "EnemyTank", "Enemy/Vehicles/enemy_tank"),
        // The artillery counts as a tank.
        Kind<EnemyTankCannon, EventID::KillEnemyTank>(ToInt(E::TankCannon), "EnemyTankCannon",
                                                      "Enemy/Vehicles/enemy_tank_cannon"),
    };
    return kinds;
}

std::string VehicleRoster::TemplatePath(int id) {
    // An unknown id is no error: the search runs out and the caller gets an empty path to test
    // for.
    for (const auto& k : Kinds())
        if (k.id == id) return k.templatePath;
    return {};
}

void RegisterVehicleComponents() {
    using engine::ComponentRegistry;
    // One name stands for the whole set, which makes a second call harmless. The guard relies on
    // the table keeping a row that registers "EnemyTank".
    if (ComponentRegistry::Has("EnemyTank")) return;
    for (const EnemyKind& k : VehicleRoster::Kinds()) k.Register();
    RegisterProjectileKind<BulletTankCannon>("BulletTankCannon",
                                             {EffectObjectName::BulletImpactExplodeMedium, 0.15f, 0.35f, ""});
    RegisterProjectileKind<Bomb>("Bomb",
                                 {EffectObjectName::ExplosionBomb, 0.15f, 0.35f, StaticValue::SOUND_SFX_EXPLOSIVE});
    // The level objects; the destructible scenery is a unit and so is registered here.
    RegisterLevelObjectComponents();
    ComponentRegistry::Register<DestructibleUnit>("DestructibleUnit");
}

}  // namespace game
