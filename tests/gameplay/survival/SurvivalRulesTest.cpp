// A survival run's arithmetic: the wave a number generates, its split into three parts, what a
// kill scores, when a wave is complete, what it adds and what the run pays.
#include <gtest/gtest.h>

#include <numeric>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "foundation/EnumTraits.h"
#include "foundation/StaticValue.h"
#include "gameplay/survival/SurvivalRules.h"

namespace game {
namespace {

using SE = SurvivalEnemy;

// One distinct kind per group, so a unit's kind tells its group.
const SurvivalGroups kOnePerGroup{{{SE::Rifle}, {SE::Knife}, {SE::Sniper}, {SE::Tank}, {SE::BossMegatron}}};

// Only the front kind of each group is compared, which is enough while kOnePerGroup holds one kind
// per group. A kind found in no group gives -1, which must not reach an array index.
int GroupOf(SE kind) {
    for (size_t g = 0; g < kOnePerGroup.size(); ++g)
        if (kOnePerGroup[g].front() == kind) return static_cast<int>(g);
    return -1;
}

// The rows fit a smallest size of wave + 9 and a largest of 1.2 times that, rounded: wave 4 gives
// 13 and 15.6, so 16. The lowest level is half the wave number rounded down, at least 1 and at
// most 20, and the highest is one more under the same cap, so wave 38 gives 19 and 20 but wave 40
// gives 20 and 20.
TEST(SurvivalRulesTest, WaveNumberGivesSizeAndLevels) {
    struct Case {
        int wave, minUnits, maxUnits, minLevel, maxLevel;
    } cases[] = {
        {1, 10, 12, 1, 2},   {2, 11, 13, 1, 2},   {3, 12, 14, 1, 2},   {4, 13, 16, 2, 3},
        {5, 14, 17, 2, 3},   {38, 47, 56, 19, 20}, {39, 48, 58, 19, 20}, {40, 49, 59, 20, 20},
        {100, 109, 131, 20, 20},
    };
    engine::Random rng(7);
    for (const Case& c : cases) {
        EXPECT_EQ(SurvivalRules::MinUnits(c.wave), c.minUnits) << c.wave;
        EXPECT_EQ(SurvivalRules::MaxUnits(c.wave), c.maxUnits) << c.wave;
        // Generated waves keep to the range and reach both of its ends.
        bool sawMin = false, sawMax = false;
        // The widest range here, 109 to 131, has 23 sizes, so with even chances 400 draws hit each
        // about 17 times. The fixed seed makes the outcome repeatable.
        for (int i = 0; i < 400; ++i) {
            SurvivalWaveData w = SurvivalRules::GenerateWave(c.wave, kOnePerGroup, rng);
            ASSERT_EQ(w.waveId, c.wave);
            ASSERT_GE(w.numberUnits, c.minUnits) << c.wave;
            ASSERT_LE(w.numberUnits, c.maxUnits) << c.wave;
            ASSERT_EQ(static_cast<int>(w.units.size()), w.numberUnits);
            ASSERT_EQ(std::accumulate(w.drawnPerGroup.begin(), w.drawnPerGroup.end(), 0), w.numberUnits);
            EXPECT_EQ(w.minLevelUnit, c.minLevel) << c.wave;
            EXPECT_EQ(w.maxLevelUnit, c.maxLevel) << c.wave;
            sawMin |= w.numberUnits == c.minUnits;
            sawMax |= w.numberUnits == c.maxUnits;
        }
        EXPECT_TRUE(sawMin && sawMax) << c.wave;
    }
}

TEST(SurvivalRulesTest, DrawsPickGroupsFromCommonToRare) {
    // A draw runs from 1 to 1000 and each pair checks the last draw of one group and the first of
    // the next. The widths are 500, 250, 100, 100 and 50.
    for (auto [r, group] : {std::pair{1, 0}, {500, 0}, {501, 1}, {750, 1}, {751, 2}, {850, 2}, {851, 3}, {950, 3},
                            {951, 4}, {1000, 4}})
        EXPECT_EQ(SurvivalRules::GroupOfDraw(r), group) << r;

    // Over many waves the groups share the units 50, 25, 10, 10 and 5 percent, and each unit's
    // kind is of the group it was counted in.
    engine::Random rng(11);
    // Two independent tallies: kinds is rebuilt from the units themselves, drawn is what the wave
    // reports about its own draws.
    std::array<int, 5> kinds{}, drawn{};
    int total = 0;
    for (int i = 0; i < 2000; ++i) {
        SurvivalWaveData w = SurvivalRules::GenerateWave(1 + i % 30, kOnePerGroup, rng);
        for (SE u : w.units) ++kinds[static_cast<size_t>(GroupOf(u))];
        for (size_t g = 0; g < 5; ++g) drawn[g] += w.drawnPerGroup[g];
        total += w.numberUnits;
    }
    EXPECT_EQ(kinds, drawn);
    const double expected[] = {0.50, 0.25, 0.10, 0.10, 0.05};
    // The 2000 waves hold at least 48,900 units, so chance moves a share by about 0.002 at most in
    // one standard deviation, and 0.01 leaves ample room.
    for (size_t g = 0; g < 5; ++g) EXPECT_NEAR(static_cast<double>(kinds[g]) / total, expected[g], 0.01) << g;
}

TEST(SurvivalRulesTest, KindsComeFromTheGroupsAndAnEmptyGroupGivesItsDrawToANeighbour) {
    engine::Random rng(3);
    // Within a group every kind is drawn.
    SurvivalGroups mixed{{{SE::Rifle, SE::General, SE::Grenade}, {SE::Knife}, {SE::Sniper}, {SE::Tank}, {SE::BossVenom}}};
    std::array<int, 3> common{};
    // Wave 1 has at least 10 units, so this makes 2000 or more, about half of them from the common
    // group.
    for (int i = 0; i < 200; ++i)
        for (SE u : SurvivalRules::GenerateWave(1, mixed, rng).units)
            for (size_t k = 0; k < 3; ++k) common[k] += u == mixed[0][k];
    for (int n : common) EXPECT_GT(n, 0);

    // Only the rare group has kinds: every unit is of it. Only the common one: likewise.
    SurvivalGroups rareOnly{{{}, {}, {}, {}, {SE::BossMonkey}}};
    SurvivalGroups commonOnly{{{SE::Rifle}, {}, {}, {}, {}}};
    for (int i = 0; i < 20; ++i) {
        for (SE u : SurvivalRules::GenerateWave(3, rareOnly, rng).units) EXPECT_EQ(u, SE::BossMonkey);
        for (SE u : SurvivalRules::GenerateWave(3, commonOnly, rng).units) EXPECT_EQ(u, SE::Rifle);
    }
    // A middle group's draw goes to the more common neighbour first.
    SurvivalGroups gap{{{SE::Rifle}, {SE::Knife}, {}, {SE::Tank}, {SE::BossVenom}}};
    // Draws 751 to 850 belong to the empty third group. They should land on the knife, which then
    // answers to 501 to 850, while the tank keeps only 851 to 950.
    std::array<int, 5> drawn{};
    int total = 0;
    for (int i = 0; i < 300; ++i) {
        SurvivalWaveData w = SurvivalRules::GenerateWave(1, gap, rng);
        for (size_t g = 0; g < 5; ++g) drawn[g] += w.drawnPerGroup[g];
        total += w.numberUnits;
    }
    EXPECT_EQ(drawn[2], 0);
    EXPECT_NEAR(static_cast<double>(drawn[1]) / total, 0.35, 0.03);  // its own 25 percent and the gap's 10
    // Had the gap's draws gone to the rarer side, the tank's share would be near 0.20.
    EXPECT_NEAR(static_cast<double>(drawn[3]) / total, 0.10, 0.03);

    // No kinds at all: the wave is empty and the split gives three empty parts.
    SurvivalWaveData none = SurvivalRules::GenerateWave(4, SurvivalGroups{}, rng);
    EXPECT_EQ(none.numberUnits, 0);
    EXPECT_TRUE(none.units.empty());
    // Levels come from the wave number alone, so even an empty wave 4 gets its lowest level of 2.
    EXPECT_EQ(none.minLevelUnit, 2);
}

// The first two parts are each a third of the units rounded to nearest and the last takes what
// remains, so no unit is lost: 11 / 3 is 3.67, giving 4, 4 and 3, while 10 / 3 is 3.33, giving 3,
// 3 and 4. With 2 units the last part is empty.
TEST(SurvivalRulesTest, WaveIsSplitInThreePartsReleasedAtSeconds1And10And20) {
    struct Case {
        int units;
        std::array<int, 3> parts;
    } cases[] = {{10, {3, 3, 4}}, {11, {4, 4, 3}}, {12, {4, 4, 4}}, {14, {5, 5, 4}},
                 {17, {6, 6, 5}}, {0, {0, 0, 0}},  {1, {0, 0, 1}},  {2, {1, 1, 0}}};
    for (const Case& c : cases) EXPECT_EQ(SurvivalRules::SplitParts(c.units), c.parts) << c.units;

    // A part belongs to its exact second only: second 11 does not make up for a skipped second 10.
    // Here -1 stands for an empty optional.
    for (auto [second, part] : {std::pair{0, -1}, {1, 0}, {2, -1}, {9, -1}, {10, 1}, {11, -1}, {19, -1}, {20, 2},
                                {21, -1}, {60, -1}})
        EXPECT_EQ(SurvivalRules::PartAtSecond(second).value_or(-1), part) << second;
}

TEST(SurvivalRulesTest, KillScoresBaseTimesLevelHalvedAndCountsByKind) {
    const SurvivalUnitScores scores{{0, 15}, {2, 13}, {101, 40}, {1000, 400}};
    struct Case {
        int id, level, score;
    } cases[] = {
        {0, 3, 22},       // 22.5 -> 22
        {0, 1, 8},        // 7.5 -> 8
        {2, 1, 6},        // 6.5 -> 6
        {2, 3, 20},       // 19.5 -> 20
        {101, 2, 40},
        {1000, 20, 4000},
        {5, 4, 0},        // not in the table
    };
    // The halves go to the even neighbour: 15 * 3 / 2 = 22.5 drops to 22, but 15 * 1 / 2 = 7.5
    // rises to 8. Rounding halves up or cutting them off would each fail some row.
    for (const Case& c : cases) EXPECT_EQ(SurvivalRules::UnitScore(scores, c.id, c.level), c.score) << c.id;

    // The id alone decides the kind: below 100 a soldier, 100 to 999 a vehicle, from 1000 a boss.
    for (auto [id, kind] : {std::pair{0, SurvivalKillKind::Soldier}, {99, SurvivalKillKind::Soldier},
                            {100, SurvivalKillKind::Vehicle}, {999, SurvivalKillKind::Vehicle},
                            {1000, SurvivalKillKind::Boss}, {1005, SurvivalKillKind::Boss}})
        EXPECT_EQ(SurvivalRules::KindOfKill(id), kind) << id;

    // CountKill takes a score already worked out and adds it to both its kind's sum and the total:
    // 22 + 10 + 40 + 500 = 572.
    SurvivalResultData run;
    SurvivalRules::CountKill(run, 0, 22);
    SurvivalRules::CountKill(run, 11, 10);
    SurvivalRules::CountKill(run, 101, 40);  // a bomber scores like any vehicle
    SurvivalRules::CountKill(run, 1002, 500);
    EXPECT_EQ(run.soldierKill, 2);
    EXPECT_EQ(run.soldierScore, 32);
    EXPECT_EQ(run.vehicleKill, 1);
    EXPECT_EQ(run.vehicleScore, 40);
    EXPECT_EQ(run.bossKill, 1);
    EXPECT_EQ(run.bossScore, 500);
    EXPECT_EQ(run.totalScore, 572);
}

TEST(SurvivalRulesTest, ShippedScoreTableScoresEveryKindAndBadEntriesAreLeftOut) {
    auto json = engine::Resources::LoadJson(StaticValue::PATH_JSON_SURVIVAL_UNIT_SCORE_DATA);
    // A fatal check, because the next line dereferences the result.
    ASSERT_TRUE(json.has_value());
    SurvivalUnitScores shipped = SurvivalRules::ReadUnitScores(*json, StaticValue::PATH_JSON_SURVIVAL_UNIT_SCORE_DATA);
    // Walking the enum's members makes a newly added enemy without a score fail here.
    for (const auto& m : EnumInfo<SurvivalEnemy>::members)
        EXPECT_GT(shipped.count(static_cast<int>(m.value)), 0u) << m.name;

    // A score written as 2.0 is whole and is read as 2, while 1.5 and the string "9" are dropped.
    // A key must be a number to its last character, so "2 " with its trailing space is dropped
    // too.
    auto bad = engine::Json::parse(R"({"0": 10, "6": 5, "x": 3, "2 ": 4, "3": 1.5, "4": "9", "5": 2.0, "1000": 400})");
    EXPECT_EQ(SurvivalRules::ReadUnitScores(bad, "t"), (SurvivalUnitScores{{0, 10}, {5, 2}, {1000, 400}}));
    // JSON that is not an object gives an empty table.
    EXPECT_TRUE(SurvivalRules::ReadUnitScores(engine::Json::array({1, 2}), "t").empty());
}

TEST(SurvivalRulesTest, WaveCompletesWhenTheCountedUnitsAreDeadAndScoresItsSpeedAndCombo) {
    // The two bombers are left out of the count, so five units give 3.
    EXPECT_EQ(SurvivalRules::CountedUnits({SE::Rifle, SE::Bomber, SE::Tank, SE::Bomber, SE::BossVenom}), 3);

    struct Complete {
        int alive, killed, total;
        bool complete;
    } tests[] = {{0, 10, 10, true}, {0, 11, 10, true}, {1, 10, 10, false}, {0, 9, 10, false}, {0, 0, 0, true}};
    // Both conditions are needed: nobody alive and at least the counted number killed. Uncounted
    // kills may push the number past the total, hence 11 of 10 completes, and a wave with nothing
    // to count completes at once.
    for (const Complete& c : tests)
        EXPECT_EQ(SurvivalRules::WaveComplete(c.alive, c.killed, c.total), c.complete)
            << c.alive << " " << c.killed << " " << c.total;

    // Three points for each second left of 60, never below 0: at second 25 that is 3 * 35 = 105.
    for (auto [second, points] : {std::pair{0, 180}, {1, 177}, {25, 105}, {59, 3}, {60, 0}, {61, 0}, {300, 0}})
        EXPECT_EQ(SurvivalRules::SpeedScore(second), points) << second;

    // Two waves: the best combo of each starts again from 0; the first is done at second 25.
    SurvivalResultData run;
    SurvivalRules::CountWaveStart(run, 1);
    SurvivalRules::CountKill(run, 0, 5);
    // The best combo is kept, not the latest, so the 3 after the 7 changes nothing.
    for (int c : {2, 7, 3}) SurvivalRules::CountCombo(run, c);
    SurvivalRules::CountWaveComplete(run, 25);
    EXPECT_EQ(run.timeScore, 105);
    EXPECT_EQ(run.totalScore, 5 + 105 + 7);
    // Completing a wave adds its best combo to the total, so without this reset the first wave's 7
    // would be paid again in place of the second's 4.
    SurvivalRules::CountWaveStart(run, 2);
    EXPECT_EQ(run.highestComboKill, 0);
    SurvivalRules::CountCombo(run, 4);
    SurvivalRules::CountWaveComplete(run, 70);
    EXPECT_EQ(run.numberWave, 2);
    EXPECT_EQ(run.timeScore, 105);
    EXPECT_EQ(run.totalScore, 117 + 4);
}

TEST(SurvivalRulesTest, RunPaysItsTotalAsCoinsAndAddsItToTheSeason) {
    struct Case {
        int total, seasonBefore, coins, seasonAfter;
    } cases[] = {{0, 500, 0, 500}, {1, 500, 1, 501}, {1234, 0, 1234, 1234}, {-3, 10, 0, 10},
                 {100, 2147483600, 100, 2147483647}};
    for (const Case& c : cases) {
        SurvivalResultData run;
        run.totalScore = c.total;
        // A negative total pays nothing and leaves the season as it was. The season score stops at
        // the largest int: 2147483600 + 100 would pass it by 53, yet the coins are still paid in
        // full.
        SurvivalPayment pay = SurvivalRules::Payment(run, c.seasonBefore);
        EXPECT_EQ(pay.coins, c.coins) << c.total;
        EXPECT_EQ(pay.seasonScore, c.seasonAfter) << c.total;
    }
}

}  // namespace
}  // namespace game
