// The run's arithmetic: combo coins, pickups, the coin skill, the win's rewards, the rating
// prompt's stages and the booster events at stage start.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gameplay/campaign/CampaignRules.h"

namespace game {
namespace {

TEST(CampaignRulesTest, ComboOfThirtyKillsGivesSeventyCoins) {
    int total = 0;
    for (int n = 1; n <= 30; ++n) total += CampaignRules::ComboCoins(n);
    EXPECT_EQ(total, 5 + 25 + 35 + 5);
    for (auto [n, coins] : {std::pair{9, 0}, {10, 5}, {11, 0}, {20, 25}, {24, 0}, {25, 35}, {26, 1}, {100, 1}})
        EXPECT_EQ(CampaignRules::ComboCoins(n), coins) << n;
}

TEST(CampaignRulesTest, PickupsAreCutToWholeCoinsAndBonusRoundsHalfToEven) {
    EXPECT_EQ(CampaignRules::PickupCoins(7.9f), 7);
    EXPECT_EQ(CampaignRules::PickupCoins(0.99f), 0);
    EXPECT_EQ(CampaignRules::PickupCoins(-3.0f), 0);
    EXPECT_EQ(CampaignRules::PickupCoins(std::nanf("")), 0);
    EXPECT_EQ(CampaignRules::PickupCoins(1e12f), std::numeric_limits<int>::max());
    EXPECT_EQ(CampaignRules::BonusCoins(25, 10), 28);  // 27.5 -> 28
    EXPECT_EQ(CampaignRules::BonusCoins(5, 10), 6);    // 5.5 -> 6
    EXPECT_EQ(CampaignRules::BonusCoins(45, 10), 50);  // 49.5 -> 50 (even)
    EXPECT_EQ(CampaignRules::BonusCoins(25, 50), 38);  // 37.5 -> 38
    EXPECT_EQ(CampaignRules::BonusCoins(5, 50), 8);    // 7.5 -> 8
    EXPECT_EQ(CampaignRules::BonusCoins(3, 50), 4);    // 4.5 -> 4
}

TEST(CampaignRulesTest, WinRewardsPayTheRunsCoinsExactlyOnce) {
    const RewardList firstTime{{RewardType::Gem, 5}, {RewardType::Coin, 100}, {RewardType::Coin, 50}};
    struct Case {
        bool passed;
        std::optional<RewardList> list;
        int coins;
        RewardList expected;
    } cases[] = {
        // A second win: the coins alone, whatever the table says.
        {true, firstTime, 230, {{RewardType::Coin, 230}}},
        // First win: added to the first Coin entry only.
        {false, firstTime, 230, {{RewardType::Gem, 5}, {RewardType::Coin, 330}, {RewardType::Coin, 50}}},
        // No Coin entry: one is appended.
        {false, RewardList{{RewardType::Gem, 5}}, 40, {{RewardType::Gem, 5}, {RewardType::Coin, 40}}},
        // No list at all: nothing is copied from it, the coins are still paid.
        {false, std::nullopt, 40, {{RewardType::Coin, 40}}},
        {false, std::nullopt, 0, {}},
    };
    for (const Case& c : cases) {
        RewardList got = CampaignRules::WinRewards(c.passed, c.list, c.coins);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].type, c.expected[i].type);
            EXPECT_EQ(got[i].value, c.expected[i].value);
        }
    }
    // The table's own list is left as it was.
    EXPECT_EQ(firstTime[1].value, 100);
}

TEST(CampaignRulesTest, RatingStagesAndBoosterEventOrder) {
    EXPECT_EQ(CampaignRules::RatingPromptMap("1.8"), 1);
    EXPECT_EQ(CampaignRules::RatingPromptMap("2.4"), 2);
    EXPECT_EQ(CampaignRules::RatingPromptMap("3.4"), 3);
    EXPECT_EQ(CampaignRules::RatingPromptMap("2.8"), 0);

    EXPECT_TRUE(CampaignRules::BoosterUseEvents({}).empty());
    EXPECT_EQ(CampaignRules::BoosterUseEvents({BoosterType::CoinMagnet, BoosterType::Hp, BoosterType::Critical,
                                               BoosterType::Damage, BoosterType::Speed}),
              (std::vector<EventID>{EventID::UseBooster, EventID::UseBoosterDamage, EventID::UseBoosterCritical,
                                    EventID::UseBoosterSpeed, EventID::UseBoosterCoinMagnet}));
    EXPECT_EQ(CampaignRules::BoosterUseEvents({BoosterType::Hp}), std::vector<EventID>{EventID::UseBooster});
}

}  // namespace
}  // namespace game
