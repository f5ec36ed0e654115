#pragma once
// The arithmetic of a campaign run, kept apart from the scene so it can be checked on its own:
// combo coins, pickups, the bonus-coin skill, the win's reward list, the rating prompt and the
// booster-use events at stage start.
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/EventID.h"
#include "foundation/GameEnums.h"
#include "profile/static/RewardData.h"

namespace game {

class CampaignRules {
public:
    static constexpr int kRevivePrice = 30;  // gems

    // Coins one combo step adds: 5 at 10 kills, 25 at 20, 35 at 25, 1 for every count from 26.
    static int ComboCoins(int count);
    // Coins of a coin pickup: the value cut to a whole number (never below 0).
    static int PickupCoins(float value);
    // The bonus-coin skill: collected x (1 + percent / 100), halves to even.
    static int BonusCoins(int collected, float percent);
    // The bonus-experience skill: every Exp entry of a win's rewards x (1 + percent / 100), halves
    // to even; nothing for a percent of 0 or less.
    static void AddBonusExp(RewardList& rewards, float percent);

    // What a win pays. An earlier win at this difficulty pays the run's coins alone; a first win
    // pays a copy of the first-time rewards with the run's coins added to its first Coin entry
    // (appended when it has none). A missing list counts as an empty one.
    static RewardList WinRewards(bool alreadyPassed, const std::optional<RewardList>& firstTimeRewards, int coinTotal);

    // The stage whose win may ask for a rating: 1 for "1.8", 2 for "2.4", 3 for "3.4", else 0.
    static int RatingPromptMap(std::string_view stageId);

    // Events of the boosters chosen for a stage, in posting order: UseBooster once when any is
    // chosen, then Damage, Critical, Speed, CoinMagnet for those chosen.
    static std::vector<EventID> BoosterUseEvents(const std::vector<BoosterType>& selected);
};

}  // namespace game
