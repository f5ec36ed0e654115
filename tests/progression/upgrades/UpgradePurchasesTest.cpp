// The soldier's coin upgrade and the skill tree's presses, checked at press time against the
// records: the refused presses change nothing, the accepted ones pay exactly their price.
#include <gtest/gtest.h>

#include "UpgradeWorld.h"
#include "progression/upgrades/SkillPurchases.h"
#include "progression/upgrades/SoldierPurchases.h"

namespace game {
namespace {

// Sets a soldier's level, his skills and his purse by hand, asks for one purchase, then compares
// the result code and the records with what the case expects. Upgrades and resets are followed by
// a relaunch in most tests, so those checks read stored values and not only memory. The cases of a
// table share one profile, and the fixture's Skills helper can only raise a level. A loop that
// needs lower skills must therefore pay for a reset first, and every case sets its own purse just
// before the purchase.
class UpgradePurchasesTest : public test::UpgradeWorld {};

TEST_F(UpgradePurchasesTest, SoldierOfferShowsHisLevelAndTheTop) {
    SoldierLevel(4);
    const SoldierOffer offer = SoldierOfferOf(kJohn);
    EXPECT_TRUE(offer.known);
    EXPECT_EQ(offer.name, "John");
    EXPECT_EQ(offer.level, 4);
    EXPECT_EQ(offer.maxLevel, 20);
    // The price is looked up by the current level, so this entry is what going from 4 to 5 costs.
    EXPECT_EQ(offer.upgradePrice, 980);  // upgradeInfo[4]
    EXPECT_EQ(offer.maxHp, 38500);       // _hp 3850 x 10 at level 20
    EXPECT_EQ(offer.maxSpeed, 357);      // _moveSpeed 3.57 x 100
    SoldierLevel(1);
    // hp and speed follow the current level on the same scales as the maxima above: 300 is 3.00 x
    // 100.
    EXPECT_EQ(SoldierOfferOf(kJohn).hp, 10000);
    EXPECT_EQ(SoldierOfferOf(kJohn).speed, 300);
    SoldierLevel(20);
    EXPECT_FALSE(SoldierOfferOf(kJohn).upgradePrice.has_value()) << "no price at the top";
}

TEST_F(UpgradePurchasesTest, SoldierUpgradePaysCoinsOrChangesNothing) {
    struct Case {
        const char* name;
        int level, coins;
        int freePrice;  // upgradeInfo[level] set to 0 when 1
        UpgradeResult result;
        int levelAfter, coinsAfter;
    };
    const Case cases[] = {
        {"one coin short", 1, 499, 0, UpgradeResult::NotEnoughCoins, 1, 499},
        {"exactly the price", 1, 500, 0, UpgradeResult::Done, 2, 0},
        {"the last level", 19, 30000, 0, UpgradeResult::Done, 20, 30000 - 27760},
        {"at the top", 20, 100000, 0, UpgradeResult::AtTopLevel, 20, 100000},
        {"price 0 is not a free level", 3, 5000, 1, UpgradeResult::NotSold, 3, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewritten on each pass, so a 0 set for one case never reaches the next. The index is
        // fixed at 3, so freePrice only has an effect in a case at level 3.
        GameData::Instance().staticDevazData->front().second.upgradeInfo[3] = c.freePrice ? 0 : 780;
        SoldierLevel(c.level);
        Purse(c.coins, 0);
        EXPECT_EQ(UpgradeSoldier(kJohn), c.result);
        // The relaunch comes before the record checks so that they prove the level and the coins
        // were both stored.
        EXPECT_TRUE(Relaunch());
        EXPECT_EQ(records().playerDevaz.GetDevazLevel(kJohn), c.levelAfter);
        EXPECT_EQ(records().playerResources.coin, c.coinsAfter);
    }
    EXPECT_EQ(UpgradeSoldier(7), UpgradeResult::Unknown);
}

TEST_F(UpgradePurchasesTest, PointsComeFromLevelsAndTheResetGivesThemBack) {
    SoldierLevel(5);
    Skills({{0, 2}, {6, 1}, {12, 1}});
    // Level 5 has earned 4 points. Three skills are learnt at one point each, and skill 0's second
    // level takes none, so 4 - 3 = 1 is left.
    EXPECT_EQ(RemainingSkillPoints(kJohn), 1);
    EXPECT_EQ(ResetPrice(kJohn), 90);
    Purse(0, 89);
    EXPECT_EQ(ResetSkills(kJohn), UpgradeResult::NotEnoughGems);
    EXPECT_EQ(Skill(0), 2);
    Purse(0, 100);
    EXPECT_EQ(ResetSkills(kJohn), UpgradeResult::Done);
    EXPECT_TRUE(Relaunch());
    // 100 - 90 leaves 10.
    EXPECT_EQ(records().playerResources.gem, 10) << "the gems spent on skill 0's second level stay spent";
    EXPECT_EQ(Skill(0), 0);
    EXPECT_EQ(Skill(6), 0);
    EXPECT_EQ(RemainingSkillPoints(kJohn), 4);
    EXPECT_EQ(ResetSkills(kJohn), UpgradeResult::NothingSpent);
    EXPECT_EQ(records().playerResources.gem, 10);

    // More skills learnt than levels earned (an old profile): no points, never below 0.
    SoldierLevel(2);
    Skills({{0, 1}, {6, 1}, {12, 1}});
    // Level 2 earns 1 point and three skills use 3, so the plain difference would be -2.
    EXPECT_EQ(RemainingSkillPoints(kJohn), 0);
}

TEST_F(UpgradePurchasesTest, TrainingNeedsAPointAndTheEarlierSkill) {
    struct Case {
        const char* name;
        int soldierLevel;
        // The list's backing array lives as long as the local cases array it initialises. A Case
        // copied elsewhere would not keep it alive.
        std::initializer_list<std::pair<int, int>> learnt;
        int skill;
        UpgradeResult result;
    };
    // At level 3 with skills 0 and 6 learnt, 2 points earned less 2 used leaves none for skill 12.
    // The level 5 rows have points to spare, so their refusals come from the skill itself.
    const Case cases[] = {
        {"no point at level 1", 1, {}, 0, UpgradeResult::NoSkillPoints},
        {"every point spent", 3, {{0, 1}, {6, 1}}, 12, UpgradeResult::NoSkillPoints},
        {"earlier skill not learnt", 5, {}, 1, UpgradeResult::NeedsPrerequisite},
        {"earlier of the earlier only", 5, {{0, 1}}, 2, UpgradeResult::NeedsPrerequisite},
        {"a learnt skill takes no point", 5, {{0, 1}}, 0, UpgradeResult::AlreadyLearnt},
        {"no such skill", 5, {}, 99, UpgradeResult::Unknown},
        {"a root skill", 2, {}, 6, UpgradeResult::Done},
        {"the earlier skill learnt", 5, {{0, 1}}, 1, UpgradeResult::Done},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes back what the previous case learnt, paid from the purse that case left behind.
        // With nothing learnt the reset would be refused, so it is not called and Done stands in
        // for its result.
        ASSERT_EQ(records().playerDevazSkills.GetUsedSkillPoints(kJohn) > 0 ? ResetSkills(kJohn) : UpgradeResult::Done,
                  UpgradeResult::Done);
        SoldierLevel(c.soldierLevel);
        Skills(c.learnt);
        Purse(0, 5000);
        const int before = c.skill == 99 ? 0 : Skill(c.skill);
        // Read before the press, because a successful training changes what is offered.
        const bool offered = SkillOfferOf(kJohn, c.skill).canTrain;
        EXPECT_EQ(TrainSkill(kJohn, c.skill), c.result);
        if (c.skill == 99) continue;
        EXPECT_EQ(Skill(c.skill), c.result == UpgradeResult::Done ? 1 : before);
        EXPECT_EQ(records().playerResources.gem, 5000) << "a point is not paid in gems";
        if (c.result == UpgradeResult::NeedsPrerequisite || c.result == UpgradeResult::AlreadyLearnt) {
            EXPECT_FALSE(offered) << "the train button is not shown either";
        }
        // Leaves enough gems for the reset at the top of the next pass. The unknown skill's case
        // skips this, but it has learnt nothing to reset.
        Purse(0, 5000 + ResetPrice(kJohn));
    }
}

TEST_F(UpgradePurchasesTest, GemsRaiseALearntSkillUpToItsTop) {
    struct Case {
        const char* name;
        int skill, level, gems;
        UpgradeResult result;
        int levelAfter, gemsAfter;
    };
    const Case cases[] = {
        {"not learnt: gems do not learn it", 0, 0, 1000, UpgradeResult::NotLearnt, 0, 1000},
        {"one gem short", 0, 1, 39, UpgradeResult::NotEnoughGems, 1, 39},
        {"level 1 to 2", 0, 1, 40, UpgradeResult::Done, 2, 0},
        {"to the top", 3, 2, 100, UpgradeResult::Done, 3, 40},
        {"at maxLevel", 3, 3, 1000, UpgradeResult::AtTopLevel, 3, 1000},
    };
    SoldierLevel(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left 0 gems, so the purse is filled before the reset. Without
        // the reset a case could not start at a lower level than the last one ended.
        if (records().playerDevazSkills.GetUsedSkillPoints(kJohn) > 0) {
            Purse(0, 1000);
            ASSERT_EQ(ResetSkills(kJohn), UpgradeResult::Done);
        }
        // For a skill 0 case this asks for level 0 and changes nothing; the next line sets the
        // level under test.
        Skills({{0, c.skill == 3 ? 1 : 0}});
        Skills({{c.skill, c.level}});
        Purse(0, c.gems);
        EXPECT_EQ(UpgradeSkill(kJohn, c.skill), c.result);
        EXPECT_TRUE(Relaunch());
        EXPECT_EQ(Skill(c.skill), c.levelAfter);
        EXPECT_EQ(records().playerResources.gem, c.gemsAfter);
    }
    // At maxLevel neither button is offered.
    const SkillOffer top = SkillOfferOf(kJohn, 3);
    // Relies on the last case of the table having left skill 3 at level 3.
    EXPECT_FALSE(top.canTrain);
    EXPECT_FALSE(top.upgradePrice.has_value());
    // A price of 0 (or none) for a level is refused, never given away.
    SkillRow(0).upgradePrice = {0, 0};
    Skills({{0, 1}});
    Purse(0, 1000);
    EXPECT_EQ(UpgradeSkill(kJohn, 0), UpgradeResult::NotSold);
    // Raises the record directly, without paying, so that the second level's missing price can be
    // tried with the same 1000 gems.
    Skills({{0, 2}});
    EXPECT_EQ(UpgradeSkill(kJohn, 0), UpgradeResult::NotSold);
    EXPECT_EQ(Skill(0), 2);
    EXPECT_EQ(records().playerResources.gem, 1000);
}

TEST_F(UpgradePurchasesTest, ColumnsListTheSoldiersSkillsAscending) {
    EXPECT_EQ(SkillIdsOf(kJohn, SkillCatergory::Offense), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(SkillIdsOf(kJohn, SkillCatergory::Defense), (std::vector<int>{6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(SkillIdsOf(kJohn, SkillCatergory::Utility), (std::vector<int>{12, 13, 14, 15, 16, 17}));
    // A soldier id without skills gives an empty list, not an error.
    EXPECT_TRUE(SkillIdsOf(3, SkillCatergory::Offense).empty());
}

}  // namespace
}  // namespace game
