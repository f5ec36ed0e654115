/*
 * Decides what an enemy drops and how a coin total is divided; both rolls draw from the generator
 * passed in.
 */
#include "enemies/ItemDropRules.h"

#include <algorithm>

#include "engine/core/Format.h"

namespace game {

std::vector<ItemDropData> ItemDropRules::Roll(const std::vector<ItemDropData>& table, int bounty,
                                              engine::Random& random) {
    std::vector<ItemDropData> result;
    float remaining = 100;
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        // A share already used up gives the later entries nothing (and no division by zero).
        float p = remaining > 0 ? std::clamp(it->dropRate / remaining, 0.0f, 1.0f) : 0.0f;
        // k is 1 to 100, so a share of 0 cannot hit and a share of 1 must. With rates {30, 20},
        // the last entry hits on 20 of 100; the first then gets 30/80 = 37.5%, rounded to 38.
        int k = random.Range(1, 101);
        if (engine::RoundHalfEven(p * 100.0) >= k) {
            result.push_back(*it);
            break;
        }
        remaining = std::clamp(remaining - it->dropRate, 0.0f, 100.0f);
    }
    if (bounty >= 1) result.emplace_back(ItemDropType::Coin, static_cast<float>(bounty), 100.0f);
    return result;
}

std::vector<ItemDropData> ItemDropRules::SplitCoins(const ItemDropData& coins, engine::Random& random) {
    std::vector<ItemDropData> out;
    int n = random.Range(2, 5);
    // Keeps every piece worth at least 1: a total of 3 with n = 4 becomes three pieces of 1.
    if (coins.value < n) n = static_cast<int>(coins.value);
    if (n < 1) return out;
    int each = engine::RoundHalfEven(coins.value / n);
    for (int i = 0; i < n; ++i) out.emplace_back(coins.type, static_cast<float>(each), 100.0f);
    return out;
}

}  // namespace game
