#include "enemies/vehicles/VehicleRoster.h"

#include <memory>

#include "enemies/vehicles/Bomb.h"
#include "enemies/vehicles/BulletTankCannon.h"
#include "enemies/vehicles/EnemyBomber.h"
#include "enemies/vehicles/EnemyHelicopter.h"
#include "enemies/vehicles/EnemyTank.h"
#include "enemies/vehicles/EnemyTankCannon.h"
#include "engine/resources/ComponentRegistry.h"
#include "foundation/GameEnums.h"
#include "foundation/StaticValue.h"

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
template <class B>
void Projectile(const char* name, BulletImpact impact) {
    engine::ComponentRegistry::Register(name, [=] {
        auto b = std::make_unique<B>();
        b->kindName = name;
        b->impact = impact;
        return std::unique_ptr<engine::Component>(std::move(b));
    });
}
}  // namespace

void RegisterVehicleComponents() {
    using engine::ComponentRegistry;
    if (ComponentRegistry::Has("EnemyTank")) return;
    ComponentRegistry::Register<EnemyTank>("EnemyTank");
    ComponentRegistry::Register<EnemyTankCannon>("EnemyTankCannon");
    ComponentRegistry::Register<EnemyHelicopter>("EnemyHelicopter");
    ComponentRegistry::Register<EnemyBomber>("EnemyBomber");
    Projectile<BulletTankCannon>("BulletTankCannon", {EffectObjectName::BulletImpactExplodeMedium, 0.15f, 0.35f, ""});
    Projectile<Bomb>("Bomb", {EffectObjectName::ExplosionBomb, 0.15f, 0.35f, StaticValue::SOUND_SFX_EXPLOSIVE});
}

}  // namespace game
