#pragma once
// The stage a campaign run plays: "map.stage" ("1.1", "2.4") and its difficulty.
#include <string>

#include "foundation/GameEnums.h"

namespace game {

struct StageData {
    std::string id = "1.1";
    Difficulty difficulty = Difficulty::Normal;
    bool operator==(const StageData&) const = default;
};

}  // namespace game
