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

std::string BossRoster::TemplatePath(int bossId) {
    switch (bossId) {
        case StaticValue::ID_BOSS_MEGATRON:
            return "Boss/boss_megatron";
        case StaticValue::ID_BOSS_MEGATANK:
            return "Boss/boss_megatank";
        default:
            return {};
    }
}

void RegisterBossComponents() {
    using engine::ComponentRegistry;
    if (ComponentRegistry::Has("BossMegatron")) return;
    ComponentRegistry::Register<BossMegatron>("BossMegatron");
    ComponentRegistry::Register<BossMegatronFoot>("BossMegatronFoot");
    ComponentRegistry::Register<BossMegatronWeapon>("BossMegatronWeapon");
    ComponentRegistry::Register<BossMegatronColliderGround>("BossMegatronColliderGround");
    ComponentRegistry::Register<BossMegatank>("BossMegatank");
    ComponentRegistry::Register<BossMegatankColliderWheel>("BossMegatankColliderWheel");
    RegisterProjectileKind<BaseBullet>("BulletBossMegatron", {EffectObjectName::BulletImpactExplodeMedium, 0.3f, 0.5f,
                                                              StaticValue::SOUND_SFX_EXPLOSIVE});
    RegisterProjectileKind<RocketBossMegatank>("RocketBossMegatank",
                                               {EffectObjectName::ExplosionBomb, 0.15f, 0.35f, ""});
}

}  // namespace game
