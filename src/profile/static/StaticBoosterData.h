#pragma once
// The booster table, keyed by booster type name, in file order.
#include <string>
#include <utility>
#include <vector>

#include "foundation/GameEnums.h"
#include "profile/static/TableIO.h"

namespace game {

struct StaticBoosterData {
    BoosterType type = BoosterType::None;
    std::string boosterName;
    std::string description;
    int price = 0;  // coins per unit
    float value = 0;
};

class StaticBoosterTable : public std::vector<std::pair<BoosterType, StaticBoosterData>> {
public:
    GAME_TABLE_IO_DECL(StaticBoosterTable)
    // The record, or null with "[GetStaticBoosterData] NULL: <member name>".
    const StaticBoosterData* GetData(BoosterType type) const;
};

}  // namespace game
