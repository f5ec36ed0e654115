// Statistics: reset from the asset, clamps, attack rate, and the modifier step of assembly.
#include <cmath>

#include "units/ModifierList.h"
#include "units/UnitFixture.h"

namespace units_test {
namespace {

TEST(UnitStatsTest, InitFillsHitPointsAndResetKeepsThem) {
    // The arguments are hit points, damage, move speed, attacks per second, critical rate and
    // critical bonus.
    auto asset = MakeStats(50, 4, 3, 2, 10, 50);
    UnitStats s;
    s.Init(asset.get());
    EXPECT_FLOAT_EQ(s.hp, 50);
    EXPECT_FLOAT_EQ(s.maxHp, 50);
    EXPECT_FLOAT_EQ(s.damage, 4);
    s.AdjustStats(-20, StatsType::Hp);
    s.AdjustStats(6, StatsType::Damage);
    // Damage goes back from 10 to the asset's 4, but hit points stay at 50 - 20 = 30, so a reset
    // in mid-fight does not heal.
    s.ResetToBaseStats();
    EXPECT_FLOAT_EQ(s.damage, 4);
    EXPECT_FLOAT_EQ(s.hp, 30) << "a reset leaves the current hit points";
}

// Each case starts from 10 hit points, 1 damage and move speed 3. A speed change of -2.9 would
// leave 0.1 and is lifted to the floor of 0.2, while -2 leaves 1 and is untouched.
TEST(UnitStatsTest, AdjustClampsAtZeroAndMoveSpeedAtItsFloor) {
    struct Case {
        StatsType type;
        float delta, expected;
    } cases[] = {
        {StatsType::Hp, -15, 0},       {StatsType::Hp, -10, 0},          {StatsType::Hp, -4, 6},
        {StatsType::Damage, -9, 0},    {StatsType::MoveSpeed, -3, 0.2f}, {StatsType::MoveSpeed, -2.9f, 0.2f},
        {StatsType::MoveSpeed, -2, 1}, {StatsType::CriticalRate, -1, 0},
    };
    // Init takes a bare pointer, so this shared pointer keeps the asset alive while the stats use
    // it.
    auto asset = MakeStats(10, 1, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.type)) + " " + std::to_string(c.delta));
        UnitStats s;
        s.Init(asset.get());
        s.AdjustStats(c.delta, c.type);
        EXPECT_NEAR(s.Get(c.type), c.expected, 1e-6);
    }
}

TEST(UnitStatsTest, AttackRateIsTheReciprocalAndNeverWithoutAttacks) {
    UnitStats s;
    s.attackTimePerSecond = 4;
    EXPECT_FLOAT_EQ(s.AttackRate(), 0.25f);
    // No attacks per second means an infinite wait between attacks, which a caller comparing times
    // can handle as a never.
    s.attackTimePerSecond = 0;
    EXPECT_TRUE(std::isinf(s.AttackRate()));
}

TEST(ModifierListTest, PercentagesCompoundOnDamageButAddUpOnAssetValues) {
    auto asset = MakeStats(100, 10, 4);
    UnitStats s;
    s.Init(asset.get());
    ModifierList list;
    list.Add({StatsType::Damage, ModifierType::AddPercentBase, 0.5f});
    list.Add({StatsType::Damage, ModifierType::AddPoint, 5});
    list.Add({StatsType::Damage, ModifierType::AddPercentBase, 0.5f});
    list.Add({StatsType::MaxHp, ModifierType::AddPercentBase, 0.5f});
    list.Add({StatsType::MaxHp, ModifierType::AddPercentBase, 0.5f});
    list.Add({StatsType::MoveSpeed, ModifierType::AddPercentBase, 0.25f});
    list.Add({StatsType::MoveSpeed, ModifierType::AddPercentBase, 0.25f});
    list.Add({StatsType::Hp, ModifierType::AddPoint, -100});  // never applied by assembly
    list.Apply(s, asset->HP(), asset->MoveSpeed());
    // Damage modifiers apply in list order to the running value: 10 * 1.5 = 15, plus 5 is 20,
    // times 1.5 is 30. Another order would give another result.
    EXPECT_FLOAT_EQ(s.damage, ((10 * 1.5f) + 5) * 1.5f);
    // Here each percentage is taken from the asset's value: 100 + 50 + 50 = 200, where compounding
    // would give 225. Move speed likewise gets 4 + 1 + 1 = 6.
    EXPECT_FLOAT_EQ(s.maxHp, 200);
    EXPECT_FLOAT_EQ(s.moveSpeed, 6);
    EXPECT_FLOAT_EQ(s.hp, 100);
}

TEST(ModifierListTest, FullSlowLeavesTheFloorSpeed) {
    auto asset = MakeStats(100, 10, 4);
    UnitStats s;
    s.Init(asset.get());
    ModifierList list;
    // More than a full slow: 4 - 4.8 would be negative, so the floor has to catch it.
    list.Add({StatsType::MoveSpeed, ModifierType::AddPercentBase, -1.2f});
    list.Apply(s, asset->HP(), asset->MoveSpeed());
    EXPECT_FLOAT_EQ(s.moveSpeed, UnitStats::kMinMoveSpeed);
}

TEST(ModifierListTest, RemoveTakesTheFirstExactMatchOnly) {
    ModifierList list;
    ModifierData slow{StatsType::MoveSpeed, ModifierType::AddPercentBase, -0.1f};
    list.Add(slow);
    list.Add({StatsType::Damage, ModifierType::AddPoint, 1});
    list.Add(slow);
    // Values are compared exactly, with no tolerance, so a modifier must be removed with the same
    // value it was added with.
    EXPECT_FALSE(list.Remove({StatsType::MoveSpeed, ModifierType::AddPercentBase, -0.1000001f}));
    EXPECT_FALSE(list.Remove({StatsType::MoveSpeed, ModifierType::AddPoint, -0.1f}));
    EXPECT_TRUE(list.Remove(slow));
    ASSERT_EQ(list.Items().size(), 2u);
    // Damage now comes first, which shows that the earlier of the two equal entries went and that
    // the rest kept their order.
    EXPECT_EQ(list.Items()[0].stats, StatsType::Damage);
    EXPECT_EQ(list.Items()[1], slow);
}

}  // namespace
}  // namespace units_test
