#pragma once
// The soldier panel's rules, apart from its widgets: what the panel shows of a soldier (his
// level, hit points and speed at it and at the top level, the coins to the next level) and the
// coin upgrade. A press is checked when it is made, against the records and the soldier table:
// nothing goes past the top level, a price of 0 is never a free level, and coins short at that
// moment refuse it. The upgrade pays and raises the level in one ProfileSaveBatch.
#include <optional>
#include <string>

#include "progression/upgrades/UpgradeResult.h"

namespace game {

struct SoldierOffer {
    bool known = false;  // the soldier table has the id
    std::string name;
    int level = 1;     // the player's level clamped to 1 .. maxLevel
    int maxLevel = 1;  // the length of the soldier's upgrade prices
    // Hit points (_hp x 10) and speed (_moveSpeed x 100) at the level and at the top level, 0
    // when the stats asset is missing.
    int hp = 0, maxHp = 0, speed = 0, maxSpeed = 0;
    // Coins to the next level: below the top only.
    std::optional<int> upgradePrice;
    bool atTop() const { return level >= maxLevel; }
};

SoldierOffer SoldierOfferOf(int devazId);

UpgradeResult CheckSoldierUpgrade(int devazId);
// Pays the coins and raises the soldier's level in one transaction; anything but Done changes
// nothing.
UpgradeResult UpgradeSoldier(int devazId);

}  // namespace game
