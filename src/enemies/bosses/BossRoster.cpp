/*
 * Holds the table of final bosses and registers what their templates name. Template lookup and
 * registration read the same table, so a boss row added there serves both, while the bosses'
 * helper components and projectiles are registered by hand beside it.
 */
#include "enemies/bosses/BossRoster.h"

#include <memory>

#include "enemies/bosses/BossMegatank.h"
#include "enemies/bosses/BossMegatankColliderWheel.h"
#include "enemies/bosses/BossMegatron.h"
#include "enemies/bosses/BossMegatronColliderGround.h"
#include "enemies/bosses/BossMegatronFoot.h"
#include "enemies/bosses/BossMegatronWeapon.h"
#include "enemies/bosses/RocketBossMegatank.h"
#include "engine/resources/ComponentRegistry.h"
#include "foundation/StaticValue.h"
#include "weapons/ProjectileKinds.h"

namespace game {

const std::vector<EnemyKind>& BossRoster::Kinds() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold on to it.
    static const std::vector<EnemyKind> kinds = {
        Kind<BossMegatron>(StaticValue::ID_BOSS_MEGATRON, "BossMegatron", "Boss/boss_megatron"),
        Kind<BossMegatank>(StaticValue::ID_BOSS_MEGATANK, "BossMegatank", "Boss/boss_megatank"),
    };
    return kinds;
}

std::string BossRoster::TemplatePath(int bossId) {
    for (const auto& k : Kinds())
        if (k.id == bossId) return k.templatePath;
    return {};
}

void RegisterBossComponents() {
    using engine::ComponentRegistry;
    // One name stands for the whole set: once it is registered, a repeated call returns before
    // anything is registered twice. A component added below is therefore skipped too if that name
    // was registered elsewhere first.
    if (ComponentRegistry::Has("BossMegatron")) return;
    for (const EnemyKind& k : BossRoster::Kinds()) k.Register();
    ComponentRegistry::Register<BossMegatronFoot>("BossMegatronFoot");
    ComponentRegistry::Register<BossMegatronWeapon>("BossMegatronWeapon");
    ComponentRegistry::Register<BossMegatronColliderGround>("BossMegatronColliderGround");
    ComponentRegistry::Register<BossMegatankColliderWheel>("BossMegatankColliderWheel");
    RegisterProjectileKind<BaseBullet>("BulletBossMegatron", {EffectObjectName::BulletImpactExplodeMedium, 0.3f, 0.5f,
                                                              StaticValue::SOUND_SFX_EXPLOSIVE});
    RegisterProjectileKind<RocketBossMegatank>("RocketBossMegatank",
                                               {EffectObjectName::ExplosionBomb, 0.15f, 0.35f, ""});
}

}  // namespace game
