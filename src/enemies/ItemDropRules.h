#pragma once
// The rules of drops: the roll of an enemy's drop table and the split of coins into pieces.
#include <vector>

#include "enemies/ItemDropData.h"
#include "engine/core/Random.h"

namespace game {

class ItemDropRules {
public:
    // At most one entry of `table`, tried from the last to the first, each with its share of what
    // the entries after it left; then the bounty as one coin record (value = bounty) when >= 1.
    static std::vector<ItemDropData> Roll(const std::vector<ItemDropData>& table, int bounty,
                                          engine::Random& random = engine::Random::Gameplay());
    // The coin pieces of a coin record: 2 to 4 pieces (fewer when the value is smaller), each
    // worth the value shared out, rounded half to even. A value below 1 gives none.
    static std::vector<ItemDropData> SplitCoins(const ItemDropData& coins,
                                                engine::Random& random = engine::Random::Gameplay());
};

}  // namespace game
