// The critical roll, damage numbers and the debuffs an enemy applies to a shared record.
#include "engine/core/Random.h"
#include "units/CriticalHit.h"
#include "units/DamageNumber.h"
#include "units/UnitFixture.h"

namespace units_test {
namespace {

// Rates outside 0 to 100 act like the nearer end: -5 never hits critically and 150 does so on each
// roll. At 25 about 500 of the 2000 rolls are expected, and the bounds leave 100 either way.
TEST(CriticalHitTest, RateDecidesAndZeroIsNeverCritical) {
    struct Case {
        float rate;
        int minCrits, maxCrits;  // of 2000 rolls
    } cases[] = {{0, 0, 0}, {-5, 0, 0}, {100, 2000, 2000}, {150, 2000, 2000}, {25, 400, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        // Seeded anew for each case, so the counts repeat from run to run and do not depend on the
        // order of the cases.
        engine::Random random(3);
        int crits = 0;
        for (int i = 0; i < 2000; ++i) crits += CriticalHit::Roll(c.rate, random) ? 1 : 0;
        EXPECT_GE(crits, c.minCrits);
        EXPECT_LE(crits, c.maxCrits);
    }
}

TEST(CriticalHitTest, OnlyACriticalHitTakesTheWeaponBonus) {
    // The bonus is a percentage on top of the damage: 10 with 50 gives 10 * 1.5 = 15.
    EXPECT_FLOAT_EQ(CriticalHit::Damage(10, true, 50), 15);
    EXPECT_FLOAT_EQ(CriticalHit::Damage(10, false, 50), 10);
    engine::Random random(1);
    // A rate of 100 makes the critical certain, so the damage is known: 8 * 1.25 = 10.
    CriticalRoll r = CriticalHit::RollAttack(8, 100, 25, random);
    EXPECT_TRUE(r.isCritical);
    EXPECT_FLOAT_EQ(r.damage, 10);
}

TEST(DamageNumberTest, TenTimesRoundedHalfToEven) {
    // The number is amount * jitter * 10, and ties go to the even neighbour: 2.5 gives 2, while
    // 3.5 and 4.5 both give 4. Plain rounding would turn 4.5 into 5. Negative ties behave alike:
    // -2.5 gives -2.
    struct Case {
        float amount, jitter;
        int shown;
    } cases[] = {{0.25f, 1, 2}, {0.35f, 1, 4},  {0.45f, 1, 4},  {12.34f, 1, 123}, {0, 1, 0},
                 {1, 0.85f, 8}, {1, 1.15f, 12}, {2, 1.15f, 23}, {-0.25f, 1, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " x " + std::to_string(c.jitter));
        EXPECT_EQ(DamageNumber::Value(c.amount, c.jitter), c.shown);
    }
    EXPECT_EQ(DamageNumber::Text(1.5f), "15");
}

TEST(DamageNumberTest, JitterAndOffsetStayInTheirRanges) {
    engine::Random random(11);
    for (int i = 0; i < 500; ++i) {
        float j = DamageNumber::RandomJitter(random);
        ASSERT_GE(j, 0.85f);
        ASSERT_LE(j, 1.15f);
        // For a range of 0.25 the offset spreads to both sides in x but goes only upward in y, by
        // up to twice the range.
        Vector2 o = DamageNumber::RandomOffset(0.25f, random);
        ASSERT_LE(std::fabs(o.x), 0.25f);
        ASSERT_GE(o.y, 0.0f);
        ASSERT_LE(o.y, 0.5f);
    }
}

class DebuffTest : public UnitTest {};

// The order of the three hits matters, because the debuff rewrites the damage in the record they
// share: 1 becomes 1.5 at the first unit and 2.25 at the second. The last unit takes 2.25 as it
// stands.
TEST_F(DebuffTest, HighHpBonusAppliesFromHalfHealthAndStaysInTheSharedRecord) {
    TestUnit* attacker = Unit("player", {0, 0}, StaticValue::TAG_PLAYER);
    TestUnit* half = Unit("half", {1, 0}, StaticValue::TAG_ENEMY, 10);
    TestUnit* full = Unit("full", {2, 0}, StaticValue::TAG_ENEMY, 10);
    TestUnit* low = Unit("low", {3, 0}, StaticValue::TAG_ENEMY, 10);
    // Exactly half of 10, which still earns the bonus; the 4.9 below falls just short of it.
    half->stats.hp = 5;
    low->stats.hp = 4.9f;
    AttackRecord a = MakeAttack(attacker, 1.0f, 0.0f, false, WeaponType::NormalGun, 0,
                                std::vector<DebuffData>{{DebuffType::TakeMoreDamageWhenHighHP, 0, 50}});
    half->TakeDamage(*a);
    full->TakeDamage(*a);
    low->TakeDamage(*a);
    ASSERT_EQ(half->damageTaken.size(), 1u);
    EXPECT_FLOAT_EQ(half->damageTaken[0], 1.5f);
    EXPECT_FLOAT_EQ(full->damageTaken[0], 2.25f) << "the second receiver multiplies the record again";
    EXPECT_FLOAT_EQ(low->damageTaken[0], 2.25f) << "below half health nothing changes";
    EXPECT_FLOAT_EQ(a->damage, 2.25f);
}

TEST_F(DebuffTest, StunAndReflectByReceiver) {
    TestUnit* attacker = Unit("player", {0, 0}, StaticValue::TAG_PLAYER);
    TestUnit* enemy = Unit("enemy", {1, 0});
    TestUnit* boss = Unit("boss", {2, 0});
    boss->isFinalBoss = true;
    AttackRecord stun = MakeAttack(attacker, 1.0f, 0.0f, false, WeaponType::NormalGun, 8,
                                   std::vector<DebuffData>{{DebuffType::Stun, 1.5f, 0}, {DebuffType::Burn, 3, 9}});
    enemy->TakeDamage(*stun);
    EXPECT_FLOAT_EQ(enemy->stunnedFor, 1.5f);
    // Only the hit's own 1 damage is gone, so the burn in the same record takes nothing at the
    // moment of impact.
    EXPECT_FLOAT_EQ(enemy->stats.hp, 9);

    AttackRecord reflect = MakeAttack(attacker, 2.0f, 0.0f, false, WeaponType::None, -1,
                                      std::vector<DebuffData>{{DebuffType::Reflect, 0, 0}});
    enemy->TakeDamage(*reflect);
    EXPECT_EQ(services.Count("text REFLECT"), 1);
    // An ordinary enemy shows the text and still takes the full 2 damage, from 9 down to 7.
    EXPECT_FLOAT_EQ(enemy->stats.hp, 7);
    // The boss comes last because it sets the record's damage to 0, and any unit hit after it
    // would take nothing.
    boss->TakeDamage(*reflect);
    EXPECT_FLOAT_EQ(boss->stats.hp, 10) << "a final boss takes none of reflected damage";
    EXPECT_FLOAT_EQ(reflect->damage, 0);
}

}  // namespace
}  // namespace units_test
