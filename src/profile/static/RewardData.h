#pragma once
// One entry of a prize list: what is given and how much. Lists keep their authored order.
#include <vector>

#include "foundation/ProgressionEnums.h"

namespace game {

struct RewardData {
    RewardType type = RewardType::Coin;
    int value = 0;
};

using RewardList = std::vector<RewardData>;

}  // namespace game
