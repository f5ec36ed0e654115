// Delivery of prize lists, experience and rank-up, the rank bar and the reward display helpers.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "profile/records/ProfileWorld.h"
#include "profile/records/StaticLookup.h"
#include "progression/rewards/RankProgress.h"
#include "progression/rewards/ResourcesChangeText.h"
#include "progression/rewards/RewardElement.h"
#include "progression/rewards/RewardUtils.h"

namespace game {
namespace {

// Reward delivery runs here against the profile of ProfileWorld, with the pop-up hook replaced by
// a recorder, so a rank-up can be checked without a screen. A test hands a prize list to
// RewardUtils or experience to the player's rank, then compares the records, the watched events,
// the list itself and what was saved. The rank table and the hook are shared by the whole process:
// SetUp keeps the table and sets the hook, and TearDown puts the table back and empties the hook.
// The rank bar and display tests check computed values and widgets instead.
class RewardsTest : public test::ProfileWorld {
protected:
    void SetUp() override {
        ProfileWorld::SetUp();
        RewardUtils::Install();
        // The copy is taken before any test calls UseSmallRankTable; later, the table that was
        // loaded could no longer be put back.
        savedRanks_ = GameData::Instance().staticRankData;
        RewardUtils::showRewards = [this](const RewardList& list, const std::string& title) {
            shown.emplace_back(list, title);
        };
    }
    void TearDown() override {
        GameData::Instance().staticRankData = savedRanks_;
        // The hook holds a pointer to this fixture. Left set, a rank-up in a later test would
        // write into a destroyed list.
        RewardUtils::showRewards = nullptr;
        ProfileWorld::TearDown();
    }
    // Ranks at 0, 100 and 300 experience; each rank gives its level x 10 coins.
    void UseSmallRankTable() {
        StaticRankTable ranks;
        for (auto [level, exp] : {std::pair{1, 0}, {2, 100}, {3, 300}})
            ranks.push_back(StaticRankData{level, exp, {{RewardType::Coin, level * 10}}, {}});
        GameData::Instance().staticRankData = ranks;
    }

    // One entry for each call of the hook, in call order: the rewards and the title.
    std::vector<std::pair<RewardList, std::string>> shown;

private:
    std::optional<StaticRankTable> savedRanks_;
};

TEST_F(RewardsTest, CurrenciesAreDeliveredInListOrderInOneFlush) {
    Watch<EventID::ReceiveCoin>();
    Watch<EventID::ReceiveGem>();
    const int coins = records().playerResources.coin;
    const int gems = records().playerResources.gem;
    RewardList list{{RewardType::Coin, 100},
                    {RewardType::Gem, 5},
                    {RewardType::BoosterSpeed, 2},
                    {RewardType::GrenadeTet, 3},
                    {RewardType::Stamina, 0}};
    // Saving first empties the pending writes, so the row count below belongs to the delivery
    // alone.
    prefs.Save();
    RewardUtils::Receive(list);
    EXPECT_EQ(records().playerResources.coin, coins + 100);
    EXPECT_EQ(records().playerResources.gem, gems + 5);
    EXPECT_EQ(records().playerGrenades.GetQuantityHave(501), 3);
    // Only the coin and gem events are watched, so the booster and the grenades add nothing here.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], std::make_pair(EventID::ReceiveCoin, 100));
    EXPECT_EQ(events[1], std::make_pair(EventID::ReceiveGem, 5));
    EXPECT_EQ(prefs.PendingCount(), 0u);
    // Resources, boosters and grenades, each with its last good copy: one transaction.
    EXPECT_EQ(prefs.LastSaveRowCount(), 6u);
}

TEST_F(RewardsTest, AGunAlreadyOwnedBecomesItsGems) {
    const int gems = records().playerResources.gem;
    RewardList list{{RewardType::GunSpread, 0}};
    RewardUtils::Receive(list);
    ASSERT_EQ(records().playerGuns.count(100), 1u);
    EXPECT_EQ(records().playerGuns.at(100).level, 1);
    EXPECT_EQ(records().playerGuns.at(100).ammo, GameData::Instance().staticGunData->GetBaseStats(100, 1)->Ammo());
    EXPECT_EQ(list[0].type, RewardType::GunSpread) << "a new gun stays a gun in the list";

    // The first delivery left the entry a gun, so the same list can be delivered again. This time
    // gun 100 is owned, and the entry itself is rewritten to gems.
    RewardUtils::Receive(list);
    const int value = *static_lookup::GunValueGem(100);
    EXPECT_EQ(records().playerResources.gem, gems + value);
    EXPECT_EQ(list[0].type, RewardType::Gem);
    EXPECT_EQ(list[0].value, value);

    const RewardList constant{{RewardType::GunSpread, 0}};
    RewardList delivered = RewardUtils::ReceiveCopy(constant);
    EXPECT_EQ(constant[0].type, RewardType::GunSpread) << "the caller's list is not touched";
    EXPECT_EQ(delivered[0].type, RewardType::Gem);
}

// With 350 experience the level goes from 1 straight to 3. Only rank 3 pays, 30 coins; paying rank
// 2 as well would give 20 + 30 = 50.
TEST_F(RewardsTest, ExperienceCrossingSeveralRanksDeliversOnlyTheLastOne) {
    UseSmallRankTable();
    Watch<EventID::LevelUp>();
    Watch<EventID::ReceiveExp>();
    PlayerProfile& rank = records().playerProfile;
    rank.level = 1;
    rank.exp = 0;
    const int coins = records().playerResources.coin;

    rank.ReceiveExp(0);
    EXPECT_TRUE(events.empty());

    rank.ReceiveExp(350);
    EXPECT_EQ(rank.level, 3);
    EXPECT_EQ(rank.exp, 350);
    EXPECT_EQ(records().playerResources.coin, coins + 30);
    ASSERT_EQ(events.size(), 2u);
    // The level-up is raised before the experience event, and both carry the experience received,
    // not the level.
    EXPECT_EQ(events[0], std::make_pair(EventID::LevelUp, 350));
    EXPECT_EQ(events[1], std::make_pair(EventID::ReceiveExp, 350));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first.size(), 1u);
    // The first 19 characters are the heading with its line break; the rest of the title is left
    // open.
    EXPECT_EQ(shown[0].second.substr(0, 19), "RANK UP TO LEVEL 3\n");
    EXPECT_EQ(GameData::Instance().staticRankData->at(2).rewards[0].value, 30) << "the table is never changed";

    rank.ReceiveExp(1000);
    EXPECT_EQ(rank.level, 3) << "past the last row the level stays at the last row";
    ASSERT_TRUE(Relaunch());
    EXPECT_EQ(records().playerProfile.exp, 1350);
    EXPECT_EQ(records().playerProfile.level, 3);
}

TEST_F(RewardsTest, RankBar) {
    UseSmallRankTable();
    // A full bar is 147 wide. Level 1 runs from 0 to 100, so 50 gives half, 73.5. For 5 the share
    // would be 7.35, which is raised to the minimum of 15.
    EXPECT_FLOAT_EQ(RankProgress::BarWidth(1, 50), 73.5f);
    EXPECT_FLOAT_EQ(RankProgress::BarWidth(1, 5), 15.0f);
    // 900 lies beyond the 300 where level 2 ends, so the width is capped.
    EXPECT_FLOAT_EQ(RankProgress::BarWidth(2, 900), 147.0f);
    EXPECT_FLOAT_EQ(RankProgress::BarWidth(3, 0), 147.0f) << "full at the last rank";
    EXPECT_EQ(RankProgress::LevelText(12), "RANK LEVEL: 12");
}

TEST_F(RewardsTest, DisplayHelpers) {
    EXPECT_EQ(ResourcesChangeText::TextOf(true, 1250), "+1,250");
    EXPECT_EQ(ResourcesChangeText::TextOf(false, 300), "-300");

    engine::ui::Widget header;
    ResourcesChangeText* label = ResourcesChangeText::Active(false, 1234567, {10, 20}, header);
    EXPECT_EQ(label->text(), "-1,234,567");
    EXPECT_EQ(label->color, ResourcesChangeText::kConsumeColor);
    EXPECT_EQ(header.children().size(), 1u);
    // The pool outlives a single test, so the count is compared with this value and not with a
    // fixed number.
    const size_t pooled = ResourcesChangeText::PooledCount();
    label->Deactive();
    EXPECT_EQ(header.children().size(), 0u);
    EXPECT_EQ(ResourcesChangeText::PooledCount(), pooled + 1);
    EXPECT_EQ(ResourcesChangeText::Active(true, 5, {}, header), label) << "the label is reused";
    label->Deactive();

    RewardElement cell;
    cell.SetInformation({RewardType::Coin, 2500}, true);
    EXPECT_EQ(cell.amount()->text(), "2,500");
    EXPECT_TRUE(cell.bonusMark()->activeSelf());
    // The same cell is filled a second time, so the amount and the bonus mark shown for the coins
    // must be hidden again.
    cell.SetInformation({RewardType::GunLaser, 1}, false);
    EXPECT_FALSE(cell.amount()->activeSelf()) << "a weapon is granted once: no amount";
    EXPECT_FALSE(cell.bonusMark()->activeSelf());
}

}  // namespace
}  // namespace game
