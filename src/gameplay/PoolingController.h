/*
 * Holds a run's object pools as plain fields generated from one table. Each X line gives a field
 * name and a kind; the class expands the table to declare the fields, and the source file expands
 * it again to reset and count them, so a pool is added by adding its line to the table. Awake
 * claims the singleton, and InitPool is a separate call that puts fresh pools and the four groups
 * in place.
 */
#pragma once
// The object pools of a run, one per recycled kind, and the four groups the created objects
// live under. One line per pool in the table below.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/ObjectPooling.h"
#include "gameplay/PooledKinds.h"

// X(pool field, kind)
#define GAME_POOL_LIST(X)                               \
    X(poolBulletUzi, BulletUzi)                         \
    X(poolBulletMachineGunM4, BulletMachineGunM4)       \
    X(poolBulletScarHGun, BulletScarHGun)               \
    X(poolBulletAWP, BulletAWP)                         \
    X(poolBulletShotgun, BulletShotgun)                 \
    X(poolBulletP100, BulletP100)                       \
    X(poolBulletBullpup, BulletBullpup)                 \
    X(poolBulletSniperRifle, BulletSniperRifle)         \
    X(poolBulletTeslaMini, BulletTeslaMini)             \
    X(poolBulletSpreadGun, BulletSpreadGun)             \
    X(poolBulletRocketChaser, BulletRocketChaser)       \
    X(poolBulletFamasGun, BulletFamasGun)               \
    X(poolBulletSplitGun, BulletSplitGun)               \
    X(poolBulletFireBall, FireBall)                     \
    X(poolBulletKamePower, BulletKamePower)             \
    X(poolBombSupportSkill, BombSupportSkill)           \
    X(poolBombSupportSurvival, BombSupportSurvival)     \
    X(poolHomingMissile, HomingMissile)                 \
    X(poolBulletRifle, BulletRifle)                     \
    X(poolBulletPistol, BulletPistol)                   \
    X(poolBulletSniper, BulletSniper)                   \
    X(poolBulletTank, BulletTank)                       \
    X(poolBulletTankCannon, BulletTankCannon)           \
    X(poolBulletBomb, Bomb)                             \
    X(poolBulletPlasma, BulletPlasma)                   \
    X(poolTorpedo, Torpedo)                             \
    X(poolBulletSpider, BulletSpider)                   \
    X(poolBulletBazooka, BulletBazooka)                 \
    X(poolBulletBossMegatron, BulletBossMegatron)       \
    X(poolRocketBossMegatank, RocketBossMegatank)       \
    X(poolRocketBossSubmarine, RocketBossSubmarine)     \
    X(poolBulletPoisonBossVenom, BulletPoisonBossVenom) \
    X(poolBulletBossProfessor, BulletBossProfessor)     \
    X(poolStoneBossMonkey, StoneBossMonkey)             \
    X(poolStoneBossMonkeyMinion, StoneBossMonkeyMinion) \
    X(poolBaseGrenade, BaseGrenade)                     \
    X(poolBaseGrenadeEnemy, BaseGrenadeEnemy)           \
    X(poolEnemyRifle, EnemyRifle)                       \
    X(poolEnemyGeneral, EnemyGeneral)                   \
    X(poolEnemyGrenade, EnemyGrenade)                   \
    X(poolEnemyKnife, EnemyKnife)                       \
    X(poolEnemyHelicopter, EnemyHelicopter)             \
    X(poolEnemyTank, EnemyTank)                         \
    X(poolEnemyTankCannon, EnemyTankCannon)             \
    X(poolEnemyBomber, EnemyBomber)                     \
    X(poolEnemySniper, EnemySniper)                     \
    X(poolEnemyFire, EnemyFire)                         \
    X(poolEnemyMarine, EnemyMarine)                     \
    X(poolEnemyParachutist, EnemyParachutist)           \
    X(poolEnemyBazooka, EnemyBazooka)                   \
    X(poolEnemyMonkey, EnemyMonkey)                     \
    X(poolEnemySpider, EnemySpider)                     \
    X(poolBossMonkeyMinion, BossMonkeyMinion)           \
    X(poolTextDamageTMP, TextDamage)                    \
    X(poolTextBANG, TextBANG)                           \
    X(poolTextCRIT, TextCRIT)                           \
    X(poolTextWHAM, TextWHAM)                           \
    X(poolItemDropHealth, ItemDropHealth)               \
    X(poolItemDropCoin, ItemDropCoin)                   \
    X(poolItemDropGun, ItemDropGun)                     \
    X(poolPoisonTrap, PoisonTrap)                       \
    X(poolSpike, Spike)

namespace game {

// The pools are held by value, so they live exactly as long as this component. Many share one C++
// type, because their kinds are aliases of the same family: poolBulletUzi and poolTorpedo both
// pool Projectile, and the compiler won't object if one is used in place of the other. The field
// name is what keeps them apart.
class PoolingController : public engine::Component {
public:
// The kind is looked up in game::pooled, so a table line must name a type or alias from there. The
// field name is written out in the table, not built from the kind: the line with poolBulletBomb
// and Bomb declares a field poolBulletBomb that pools pooled::Bomb.
#define GAME_POOL_FIELD_(field, kind) ObjectPooling<pooled::kind> field;
    GAME_POOL_LIST(GAME_POOL_FIELD_)
#undef GAME_POOL_FIELD_

    engine::Handle<engine::GameObject> groupBullet, groupGrenade, groupEffect, groupText;

    // Every pool empty (with its initial capacity), and the four groups in place.
    void InitPool();
    // Static because it counts table lines, not objects: the answer is 62 for the table as it
    // stands, whether or not a controller exists.
    static int PoolCount();
    // Objects stored over every pool.
    int StoredCount() const;

    // Doesn't call InitPool, so the groups are not in place just because the component is awake.
    void Awake() override;
    // The view points at a string literal, so it stays valid after the component is gone.
    std::string_view TypeName() const override {
        return "PoolingController";
    }
};

}  // namespace game
