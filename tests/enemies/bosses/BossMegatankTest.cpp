// The tank boss: its health bands, its cycle after a hit, a miss and a lost rocket, and its death.
#include "enemies/bosses/BossFixture.h"
#include "enemies/bosses/BossMegatank.h"
#include "enemies/bosses/BossMegatankColliderWheel.h"
#include "enemies/bosses/RocketBossMegatank.h"
#include "weapons/ProjectilePools.h"

namespace enemies_test {
namespace {

class BossMegatankTest : public BossTest {
protected:
    BossMegatank* Arena(Vector2 playerAt) {
        Ground(-40, 40);
        player = Player(playerAt, 1e6f);
        return MakeBoss<BossMegatank>(StaticValue::ID_BOSS_MEGATANK, {9, 0}, {6, 0}, player);
    }
    // Through the 3 s entrance, up to the first cannon shot being armed.
    bool ReachCannon(BossMegatank* b) {
        return StepUntil([&] { return b->IsPhaseArmed() && b->flagCannon; }, 6);
    }
    TestPlayer* player = nullptr;
};

TEST_F(BossMegatankTest, HealthBandsPickNormalAboveHalfAndRageAtHalfAndBelow) {
    BossMegatank* b = Arena({-5, 0});
    ASSERT_NE(b, nullptr);
    const auto* s = dynamic_cast<const SO_BossMegatankStats*>(b->baseStats.get());
    ASSERT_NE(s, nullptr);
    ASSERT_GT(s->_rageAttackTimeSecond, 0);
    struct Case {
        float hp;
        bool rage;
    };
    for (Case c : {Case{0.51f, false}, Case{0.50f, true}, Case{0.49f, true}}) {
        SetHp(b, c.hp);
        EXPECT_FLOAT_EQ(b->PlasmaInterval(), c.rage ? 1 / s->_rageAttackTimeSecond : b->stats.AttackRate()) << c.hp;
        EXPECT_FLOAT_EQ(b->PlasmaDamage(), c.rage ? s->_rageGunDamage : s->_damage) << c.hp;
        EXPECT_FLOAT_EQ(b->RocketDamage(), c.rage ? s->_rageRocketDamage : s->_rocketDamage) << c.hp;
        EXPECT_FLOAT_EQ(b->GoreDamage(), c.rage ? s->_rageGoreDamage : s->_goreDamage) << c.hp;
        EXPECT_FLOAT_EQ(b->PlasmaSpeed(), c.rage ? s->_rageBulletSpeed : s->_bulletSpeed) << c.hp;
    }
    // The rage rate is a rate like the attack rate: rage fires faster, not slower.
    SetHp(b, 0.4f);
    float rage = b->PlasmaInterval();
    SetHp(b, 0.9f);
    EXPECT_LT(rage, b->PlasmaInterval());
}

TEST_F(BossMegatankTest, AMissBringsOneChargeAtHalfHealthAndThreeBelow) {
    struct Case {
        float hp;
        int charges;
    };
    for (Case c : {Case{0.51f, 1}, Case{0.50f, 1}, Case{0.49f, 3}}) {
        SetUp();
        BossMegatank* b = Arena({-8, 0});
        ASSERT_TRUE(ReachCannon(b));
        b->flagCannon = false;
        SetHp(b, c.hp);
        // Keep the soldier out of the ram's reach: the charge goes to where he stood.
        player->transform().SetPosition({-30, 0});
        b->OnCannonMissPlayer();
        ASSERT_TRUE(StepUntil([&] { return b->flagPlasma; }, 15)) << c.hp;
        EXPECT_EQ(b->goreCount, c.charges) << c.hp;
        EXPECT_EQ(b->countGoreTime, 0);
        EXPECT_FALSE(b->colWheel()->gameObject()->activeSelf());
        TearDown();
    }
}

TEST_F(BossMegatankTest, ANearSoldierMissedBringsPlasmaAndPlasmaEndsInTheCannon) {
    BossMegatank* b = Arena({-4, 0});
    ASSERT_TRUE(ReachCannon(b));
    b->flagCannon = false;
    player->transform().SetPosition({b->transform().position().x - 1.5f, 0});
    b->OnCannonMissPlayer();  // within 2
    ASSERT_TRUE(StepUntil([&] { return b->flagPlasma && b->IsPhaseArmed(); }, 2));
    EXPECT_EQ(b->goreCount, 0);
    const auto* s = dynamic_cast<const SO_BossMegatankStats*>(b->baseStats.get());
    ASSERT_TRUE(StepUntil([&] { return b->flagCannon && b->IsPhaseArmed(); }, s->_plasmaDuration + 2));
    // One shot per interval over the phase (the first at once).
    int most = static_cast<int>(s->_plasmaDuration / b->PlasmaInterval()) + 1;
    EXPECT_GE(b->plasmaShots, most - 1);
    EXPECT_LE(b->plasmaShots, most);
}

TEST_F(BossMegatankTest, EveryRocketEndsInExactlyOneOfHitOrMissAndTheCycleGoesOn) {
    struct Case {
        const char* name;
        Vector2 playerAt;
        float edgeLeft;  // a near left edge loses the rocket off screen
        const char* expect;
    };
    for (Case c : {Case{"hit", {-2, 0}, -12, "Hit"}, Case{"lost off screen", {-9, 0}, 3, "Miss"}}) {
        SetUp();
        BossMegatank* b = Arena(c.playerAt);
        ASSERT_TRUE(ReachCannon(b)) << c.name;
        services.edges->left = c.edgeLeft;
        ASSERT_TRUE(StepUntil([&] { return Events("Hit") + Events("Miss") > 0; }, 6)) << c.name;
        Frames(2);
        EXPECT_EQ(Events("Hit") + Events("Miss"), 1) << c.name;
        EXPECT_EQ(Events(c.expect), 1) << c.name;
        EXPECT_EQ(b->cannonShots, 1) << c.name;
        // The tank is not left standing: its next phase comes.
        EXPECT_TRUE(StepUntil([&] { return b->IsPhaseArmed() && (b->flagPlasma || b->goreCount > 0); }, 4)) << c.name;
        TearDown();
    }
}

TEST_F(BossMegatankTest, DeathInTheMiddleOfAChargeEndsTheFightOnceAndTheTankLeaves) {
    BossMegatank* b = Arena({-8, 0});
    ASSERT_TRUE(ReachCannon(b));
    b->flagCannon = false;
    player->transform().SetPosition({-30, 0});
    b->OnCannonMissPlayer();
    ASSERT_TRUE(StepUntil([&] { return b->goreCount == 1; }, 4));
    // Two lethal hits in one frame while the charge tween runs.
    AttackData a1(player, 1e6f), a2(player, 1e6f);
    b->TakeDamage(a1);
    b->TakeDamage(a2);
    EXPECT_TRUE(b->isDead);
    Seconds(1.5f);  // the charge tween completes after death: no next charge, no plasma
    EXPECT_EQ(b->goreCount, 1);
    EXPECT_EQ(b->countGoreTime, 0);
    EXPECT_FALSE(b->flagPlasma);
    EXPECT_FALSE(b->flagCannon);
    ASSERT_TRUE(StepUntil([&] { return !b->gameObject()->activeSelf(); }, 4)) << "the death animation must finish";
    EXPECT_EQ(Events("FinalBossDie"), 1);
    EXPECT_EQ(Events("FinishStage"), 1);
    EXPECT_FLOAT_EQ(panel.hp, 0);
    EXPECT_EQ(panel.icon, StaticValue::ID_BOSS_MEGATANK);
}

TEST_F(BossMegatankTest, TheRamHurtsOncePerChargeWithTheBandsDamage) {
    BossMegatank* b = Arena({2, 0});
    ASSERT_TRUE(ReachCannon(b));
    b->flagCannon = false;
    SetHp(b, 0.5f);
    player->transform().SetPosition({-1, 0});
    b->ActiveGore();
    ASSERT_TRUE(StepUntil([&] { return b->goreCount == 1 && !player->taken.empty(); }, 4));
    Seconds(1.2f);
    const auto* s = dynamic_cast<const SO_BossMegatankStats*>(b->baseStats.get());
    ASSERT_EQ(player->taken.size(), 1u);
    EXPECT_FLOAT_EQ(player->taken[0], s->_rageGoreDamage);
}

}  // namespace
}  // namespace enemies_test
