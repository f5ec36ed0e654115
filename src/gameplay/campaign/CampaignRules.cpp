/*
 * Holds the calculations behind a campaign run's coins, rewards and booster events. The functions
 * keep no state: they work from their arguments, and the controller calls them as events arrive
 * and again when the stage is won. Coin amounts are capped at the largest int rather than
 * overflowing.
 */
#include "gameplay/campaign/CampaignRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace game {

int CampaignRules::ComboCoins(int count) {
    if (count == 10) return 5;
    if (count == 20) return 25;
    if (count == 25) return 35;
    return count >= 26 ? 1 : 0;
}

int CampaignRules::PickupCoins(float value) {
    if (!(value > 0)) return 0;  // also refuses NaN
    // As a float the limit rounds up to 2147483648, so every value that passes this test fits the
    // cast below.
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(value));
}

int CampaignRules::BonusCoins(int collected, float percent) {
    double v = static_cast<double>(collected) * (1.0 + static_cast<double>(percent) / 100.0);
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    // At 50 percent, 5 gives 7.5 and becomes 8, while 3 gives 4.5 and becomes 4. Negative results
    // become 0.
    return std::max(0, engine::RoundHalfEven(v));
}

void CampaignRules::AddBonusExp(RewardList& rewards, float percent) {
    if (!(percent > 0)) return;
    for (RewardData& r : rewards)
        if (r.type == RewardType::Exp) r.value = BonusCoins(r.value, percent);
}

RewardList CampaignRules::WinRewards(bool alreadyPassed, const std::optional<RewardList>& firstTimeRewards,
                                     int coinTotal) {
    coinTotal = std::max(0, coinTotal);
    // A repeat win always has a Coin entry, even of 0; a first win without one gets it only for a
    // positive total.
    if (alreadyPassed) return {RewardData{RewardType::Coin, coinTotal}};
    if (!firstTimeRewards) engine::Log::Warning("No first-time rewards for this stage: the run's coins only");
    RewardList list = firstTimeRewards.value_or(RewardList{});
    // The run's coins are paid once: on the first Coin entry only.
    auto coin = std::find_if(list.begin(), list.end(), [](const RewardData& r) { return r.type == RewardType::Coin; });
    if (coin != list.end()) {
        // Added in a wider type so the sum cannot overflow before it is capped.
        long long sum = static_cast<long long>(coin->value) + coinTotal;
        coin->value = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
    } else if (coinTotal > 0) {
        list.push_back(RewardData{RewardType::Coin, coinTotal});
    }
    return list;
}

int CampaignRules::RatingPromptMap(std::string_view stageId) {
    if (stageId == "1.8") return 1;
    if (stageId == "2.4") return 2;
    if (stageId == "3.4") return 3;
    return 0;
}

std::vector<EventID> CampaignRules::BoosterUseEvents(const std::vector<BoosterType>& selected) {
    auto has = [&](BoosterType t) { return std::find(selected.begin(), selected.end(), t) != selected.end(); };
    std::vector<EventID> out;
    // A list holding only None counts as no choice and gives no events.
    bool any = std::any_of(selected.begin(), selected.end(), [](BoosterType t) { return t != BoosterType::None; });
    if (!any) return out;
    out.push_back(EventID::UseBooster);
    // The order is fixed here, not taken from the selection, and duplicates give one event. Speed,
    // Hp, Damage yields UseBooster, UseBoosterDamage, UseBoosterSpeed; Hp has no event of its own.
    if (has(BoosterType::Damage)) out.push_back(EventID::UseBoosterDamage);
    if (has(BoosterType::Critical)) out.push_back(EventID::UseBoosterCritical);
    if (has(BoosterType::Speed)) out.push_back(EventID::UseBoosterSpeed);
    if (has(BoosterType::CoinMagnet)) out.push_back(EventID::UseBoosterCoinMagnet);
    return out;
}

}  // namespace game
