#pragma once
// Boosters held and the ones chosen for the next run.
#include <map>
#include <vector>

#include "foundation/GameEnums.h"

namespace game {

class _PlayerBoosterData : public std::map<BoosterType, int> {
public:
    int GetQuantityHave(BoosterType type) const;
    void Receive(BoosterType type, int value);
    void Consume(BoosterType type, int value);
    void Save();
};

class _PlayerSelectingBooster : public std::vector<BoosterType> {
public:
    void Save();
};

}  // namespace game
