/*
 * Checks how the built-in player chooses what to spend on. Hand-made tables and states go through
 * SpendingPolicy::Next one decision at a time, and SkillOrder is checked separately because it
 * sets which skill Next looks at first. The last test closes the loop on the game's own tables:
 * Next picks an action, Apply turns it into a new state, and that state goes back to Next until it
 * returns nothing. Checks after each Apply keep balances from going negative and levels from
 * passing their tops.
 */
#include "bot/SpendingPolicy.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/StaticValue.h"
#include "profile/records/ProfileWorld.h"
#include "profile/static/StaticDevazData.h"
#include "profile/static/StaticGunData.h"

namespace game {
namespace {

// A small shop: the Uzi (three levels), two rifles for 3000 coins (the first of the table wins
// the tie), a rifle sold only for gems, a cheaper special gun (never bought), a rifle whose
// second level is priced 0 (a table fault); a soldier of three levels; an Offense branch
// 0 -> 1 -> 2 -> 4 -> 5 with 3 on 0, one Defense and one Utility root, a skill whose raise is
// priced 0.
struct Shop {
    StaticGunTable guns;
    StaticDevazData soldier;
    StaticDevazSkillTable skills;
    Shop() {
        // An upgrade list is indexed by the current level, and levels start at 1, so entry 0 is
        // filler and the list's size is the top level. For gun 0, going from level 1 to 2 costs
        // 400, from 2 to 3 costs 580, and level 3 has no further entry.
        auto gun = [&](int id, bool special, int coin, int gem, std::vector<int> upgrade) {
            StaticGunData g;
            g.id = id;
            g.isSpecialGun = special;
            g.coinUnlock = coin;
            g.gemUnlock = gem;
            g.upgradeInfo = std::move(upgrade);
            guns.emplace_back(id, g);
        };
        gun(0, false, 0, 0, {0, 400, 580});
        gun(1, false, 3000, 0, {0, 800, 1160});
        gun(3, false, 3000, 0, {0, 800, 1160});
        gun(4, false, 0, 250, {0, 400});
        gun(9, false, 9000, 0, {0, 0, 700});
        gun(100, true, 500, 0, {0, 400});
        soldier.upgradeInfo = {0, 500, 620};
        // A negative need marks a root skill. Prices are indexed by level as for guns, but a skill
        // also has level 0, not yet learnt, which is left with a skill point and not with gems.
        auto skill = [&](int id, SkillCatergory cat, int max, int need, std::vector<int> price) {
            StaticDevazSkillData s;
            s.id = id;
            s.catergory = cat;
            s.maxLevel = max;
            s.isRequirePreviousSkill = need >= 0;
            s.requireSkillId = need;
            s.upgradePrice = std::move(price);
            skills.push_back(s);
        };
        skill(0, SkillCatergory::Offense, 2, -1, {0, 40});
        skill(1, SkillCatergory::Offense, 3, 0, {0, 40, 60});
        skill(2, SkillCatergory::Offense, 2, 1, {0, 40});
        skill(3, SkillCatergory::Offense, 2, 0, {0, 40});
        skill(4, SkillCatergory::Offense, 2, 2, {0, 40});
        skill(5, SkillCatergory::Offense, 2, 4, {0, 80});
        skill(6, SkillCatergory::Defense, 2, -1, {0, 0});
        skill(12, SkillCatergory::Utility, 2, -1, {0, 40});
    }
    SpendingTables Tables() const { return {guns, soldier, skills}; }
};

// Everything owned is at its top here, so a case lowers only what it is about and no earlier step
// answers in its place. Rifles other than gun 0 stay unowned, which leaves buying one as the step
// still open once there are coins.
SpendingState Maxed() {
    SpendingState s;
    s.equippedNormalGunId = 0;
    s.gunLevels = {{0, 3}};
    s.soldierLevel = 3;
    s.skillLevels = {{0, 2}, {1, 3}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {12, 2}};
    return s;
}

TEST(SpendingPolicyTest, TakesTheFirstStepItCanPayForInOrder) {
    const Shop shop;
    auto with = [](auto change) {
        SpendingState s = Maxed();
        change(s);
        return s;
    };
    using P = SpendPanel;
    using B = SpendButton;
    // Only the weapons panel has a tab; soldier and skill actions carry None, and the soldier's
    // also carry item id 0.
    const WeaponTab R = WeaponTab::Rifle, N = WeaponTab::None;
    struct Case {
        std::string name;
        SpendingState state;
        std::optional<SpendAction> expected;
    };
    // Amounts sit on the edge of a price: 579 is one short of the gun's 580, so the soldier's 500
    // is taken instead, and 2999 misses a 3000 rifle. In the chain case, skill 4 comes before 2 in
    // the order but needs it, and 2 needs the learnt 1, so the point goes to 2. With 40 gems as
    // well, skill 1 is met first and raised. In the equip case, special gun 100 is passed over
    // despite its level 5, and rifle 3 at level 2 beats gun 0 at level 1.
    const Case cases[] = {
        {"the gun first", with([](auto& s) { s.gunLevels[0] = 1, s.soldierLevel = 1, s.coin = 400; }),
         SpendAction{P::Weapons, R, 0, B::Upgrade, 400}},
        {"the gun's next level short: the soldier", with([](auto& s) { s.gunLevels[0] = 2, s.soldierLevel = 1, s.coin = 579; }),
         SpendAction{P::Soldier, N, 0, B::Upgrade, 500}},
        {"the gun at its top: the soldier", with([](auto& s) { s.soldierLevel = 2, s.coin = 620; }),
         SpendAction{P::Soldier, N, 0, B::Upgrade, 620}},
        {"a level recorded past the top is the top", with([](auto& s) { s.gunLevels[0] = 7, s.soldierLevel = 9, s.coin = 2999; }),
         std::nullopt},
        {"a point: the root of the branch's first skill",
         with([](auto& s) { s.skillLevels[0] = s.skillLevels[1] = s.skillLevels[2] = s.skillLevels[4] = 0, s.unusedSkillPoints = 1; }),
         SpendAction{P::SkillTree, N, 0, B::Train, 1}},
        {"down the chain to the first unlearnt skill",
         with([](auto& s) { s.skillLevels[1] = 1, s.skillLevels[2] = s.skillLevels[4] = 0, s.unusedSkillPoints = 1; }),
         SpendAction{P::SkillTree, N, 2, B::Train, 1}},
        {"gems raise a learnt skill ahead of the next to learn",
         with([](auto& s) { s.skillLevels[1] = 1, s.skillLevels[2] = s.skillLevels[4] = 0, s.unusedSkillPoints = 1, s.gem = 40; }),
         SpendAction{P::SkillTree, N, 1, B::UpgradeSkill, 40}},
        {"the bomb after the damage skills", with([](auto& s) { s.skillLevels[5] = s.skillLevels[3] = 0, s.unusedSkillPoints = 2; }),
         SpendAction{P::SkillTree, N, 5, B::Train, 1}},
        {"a skill the records do not list is never learnt, nor one that needs it",
         with([](auto& s) { s.skillLevels.erase(0), s.skillLevels[1] = s.skillLevels[3] = 0, s.skillLevels[12] = 0, s.unusedSkillPoints = 1; }),
         SpendAction{P::SkillTree, N, 12, B::Train, 1}},
        {"a raise priced 0 is not taken", with([](auto& s) { s.skillLevels[6] = 1, s.gem = 100; }), std::nullopt},
        {"no point and no gems: the skills wait", with([](auto& s) { s.skillLevels[12] = 0, s.coin = 100; }), std::nullopt},
        {"then the cheapest rifle for coins, the table's first on a tie", with([](auto& s) { s.coin = 3000, s.gem = 1000; }),
         SpendAction{P::Weapons, R, 1, B::UnlockCoin, 3000}},
        {"a rifle short of its price is not bought", with([](auto& s) { s.coin = 2999; }), std::nullopt},
        {"a level priced 0 is not raised", with([](auto& s) { s.gunLevels = {{0, 3}, {1, 3}, {3, 3}, {9, 1}}, s.equippedNormalGunId = 9, s.coin = 8999; }),
         std::nullopt},
        {"an equipped gun not owned: the owned rifle of the highest level",
         with([](auto& s) { s.gunLevels = {{0, 1}, {3, 2}, {100, 5}}, s.equippedNormalGunId = 1; }),
         SpendAction{P::Weapons, R, 3, B::Equip, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(SpendingPolicy::Next(c.state, shop.Tables()), c.expected) << c.name;
}

TEST(SpendingPolicyTest, SkillOrderPutsOffenseDamageThenTheBombFirstAndListsEverySkillOnce) {
    const Shop shop;
    // This is an order of preference, not of learning: 1 stands before 0 and 4 before 2, though
    // each needs the later one. Next has to walk back to the missing requirement.
    EXPECT_EQ(SpendingPolicy::SkillOrder(shop.skills), (std::vector<int>{1, 4, 2, 0, 5, 3, 6, 12}));
}

// The whole game's tables and a new player's records: spending a large purse runs to its end,
// every action spends something the player has (or equips once), nothing goes past its top,
// and the skills are learnt down the Offense branch first.
class SpendingPolicyWorld : public test::ProfileWorld {};

TEST_F(SpendingPolicyWorld, ANewPlayersPurseIsSpentToTheEndWithinItsMeans) {
    SpendingState state = SpendingPolicy::FromRecords();
    EXPECT_EQ(state.equippedNormalGunId, StaticValue::GUN_ID_UZI);
    EXPECT_TRUE(state.gunLevels.count(StaticValue::GUN_ID_UZI));
    EXPECT_EQ(state.soldierLevel, 1);
    // No points at the start, and the loop below never adds any, so those spent on training have
    // to come from Apply.
    EXPECT_EQ(state.unusedSkillPoints, 0);
    auto tables = SpendingPolicy::GameTables(state);
    ASSERT_TRUE(tables.has_value());
    state.coin = 170000;  // the Uzi and the soldier to their tops, and some rifles
    state.gem = 700;
    std::vector<int> learnt;
    // Ids bought so far; while it is empty, the next coin unlock is the first.
    std::set<int> guns;
    int uziLevelAtFirstUnlock = 0;
    bool ended = false;
    // The step limit turns a policy that never settles into a failure of the check on ended, not a
    // hang.
    for (int step = 0; step < 100000 && !ended; ++step) {
        auto action = SpendingPolicy::Next(state, *tables);
        if (!action) {
            ended = true;
            break;
        }
        // Equipping is the one step allowed to be free. Any other action at price 0 would use up
        // nothing and could repeat without end.
        ASSERT_TRUE(action->price > 0 || action->button == SpendButton::Equip) << SpendingPolicy::ButtonName(action->button);
        // Kept because Apply's result replaces state, while the checks below need the gun levels
        // and the equipped gun as they were when Next decided.
        const SpendingState before = state;
        state = SpendingPolicy::Apply(state, *action, *tables);
        ASSERT_GE(state.coin, 0);
        ASSERT_GE(state.gem, 0);
        ASSERT_GE(state.unusedSkillPoints, 0);
        ASSERT_LE(state.soldierLevel, static_cast<int>(tables->soldier.upgradeInfo.size()));
        if (action->button == SpendButton::Train) learnt.push_back(action->itemId);
        if (action->button == SpendButton::UnlockCoin) {
            // Must run before the insert, which would make the set non-empty and lose the first
            // purchase.
            if (guns.empty()) uziLevelAtFirstUnlock = before.gunLevels.at(StaticValue::GUN_ID_UZI);
            guns.insert(action->itemId);
        }
        if (action->panel == SpendPanel::Weapons && action->button == SpendButton::Upgrade) {
            EXPECT_EQ(action->itemId, before.equippedNormalGunId);
            ASSERT_LE(state.gunLevels[action->itemId],
                      static_cast<int>(tables->guns.GetData(action->itemId)->upgradeInfo.size()));
        }
        if (action->button == SpendButton::UpgradeSkill) {
            // A skill's top is its own maxLevel, unlike guns and the soldier, whose top is the
            // length of their price list.
            const StaticDevazSkillData* skill = tables->skills.GetData(action->itemId);
            ASSERT_LE(state.skillLevels[action->itemId], skill->maxLevel);
        }
    }
    ASSERT_TRUE(ended);
    // Has to stop the test here, since the next check takes an iterator six elements in.
    ASSERT_GE(learnt.size(), 6u);
    // Follows from the preference order: 1 leads back to 0, then 1 itself; 4 leads back to 2, then
    // 4; after them 5 and 3.
    EXPECT_EQ(std::vector<int>(learnt.begin(), learnt.begin() + 6), (std::vector<int>{0, 1, 2, 4, 5, 3}));
    // Rifles only, and only for coins: the Uzi is raised to its top before the first is bought.
    for (int id : guns) EXPECT_FALSE(tables->guns.GetData(id)->isSpecialGun) << id;
    // With no rifle bought, the loop above would check nothing and the recorded Uzi level would
    // still be 0.
    ASSERT_FALSE(guns.empty());
    EXPECT_EQ(uziLevelAtFirstUnlock, static_cast<int>(tables->guns.GetData(StaticValue::GUN_ID_UZI)->upgradeInfo.size()));
}

}  // namespace
}  // namespace game
