#include "enemies/vehicles/VehicleRoster.h"

#include <memory>

#include "enemies/EnemyServices.h"
#include "enemies/vehicles/Bomb.h"
#include "enemies/vehicles/BulletTankCannon.h"
#include "enemies/vehicles/EnemyBomber.h"
#include "enemies/vehicles/EnemyHelicopter.h"
#include "enemies/vehicles/EnemyTank.h"
#include "enemies/vehicles/EnemyTankCannon.h"
#include "engine/resources/ComponentRegistry.h"
#include "foundation/GameEnums.h"
#include "foundation/StaticValue.h"
#include "level/objects/DestructibleUnit.h"
#include "level/objects/LevelObjectRoster.h"
#include "level/objects/LevelObjectServices.h"
#include "units/CombatServices.h"
#include "weapons/ProjectileKinds.h"

namespace game {

const std::vector<EnemyKind>& VehicleRoster::Kinds() {
    static const std::vector<EnemyKind> kinds = {
        {static_cast<int>(SurvivalEnemy::Helicopter), "EnemyHelicopter", "Enemy/Vehicles/enemy_helicopter"},
        {static_cast<int>(SurvivalEnemy::Bomber), "EnemyBomber", "Enemy/Vehicles/enemy_bomber"},
        {static_cast<int>(SurvivalEnemy::Tank), "EnemyTank", "Enemy/Vehicles/enemy_tank"},
        {static_cast<int>(SurvivalEnemy::TankCannon), "EnemyTankCannon", "Enemy/Vehicles/enemy_tank_cannon"},
    };
    return kinds;
}

std::string VehicleRoster::TemplatePath(int id) {
    for (const auto& k : Kinds())
        if (k.id == id) return k.templatePath;
    return {};
}

namespace {
// The level objects' effects, sounds and unit table, through the run's combat and enemy services.
class RunLevelObjectServices : public LevelObjectServices {
public:
    void Explosion(engine::Vector2 p) override {
        CombatServices::Current().SpawnParticleEffect(EffectObjectName::ExplosionBomb, {p.x, p.y, 0});
    }
    void PlaySfx(std::string_view sound, float decibel) override { CombatServices::Current().PlaySfx(sound, decibel); }
    void AddShake(float amount, float duration) override { CombatServices::Current().AddShake(amount, duration); }
    void AddUnit(BaseUnit* unit) override { EnemyServices::Current().AddUnit(unit); }
    void RemoveUnit(BaseUnit* unit) override { EnemyServices::Current().RemoveUnit(unit); }
};

}  // namespace

void RegisterVehicleComponents() {
    using engine::ComponentRegistry;
    if (ComponentRegistry::Has("EnemyTank")) return;
    ComponentRegistry::Register<EnemyTank>("EnemyTank");
    ComponentRegistry::Register<EnemyTankCannon>("EnemyTankCannon");
    ComponentRegistry::Register<EnemyHelicopter>("EnemyHelicopter");
    ComponentRegistry::Register<EnemyBomber>("EnemyBomber");
    RegisterProjectileKind<BulletTankCannon>("BulletTankCannon",
                                             {EffectObjectName::BulletImpactExplodeMedium, 0.15f, 0.35f, ""});
    RegisterProjectileKind<Bomb>("Bomb",
                                 {EffectObjectName::ExplosionBomb, 0.15f, 0.35f, StaticValue::SOUND_SFX_EXPLOSIVE});
    // The level objects; the destructible scenery is a unit and so is registered here.
    RegisterLevelObjectComponents();
    ComponentRegistry::Register<DestructibleUnit>("DestructibleUnit");
    static RunLevelObjectServices services;
    LevelObjectServices::SetCurrent(&services);
}

}  // namespace game
