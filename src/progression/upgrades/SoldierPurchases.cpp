/*
 * Builds the soldier panel's figures and sells level upgrades for coins. SoldierOfferOf joins the
 * soldier table, the player's level and the stats assets of two levels into one offer.
 * CheckSoldierUpgrade judges that offer against the records, and UpgradeSoldier repeats the check
 * before it pays and raises the level.
 */
#include "progression/upgrades/SoldierPurchases.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "foundation/StaticValue.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"
#include "profile/static/SO_BaseUnitStats.h"
#include "profile/static/StatsAssets.h"

namespace game {

namespace {

const StaticDevazData* SoldierData(int devazId) {
    const auto& table = GameData::Instance().staticDevazData;
    if (!table) return nullptr;
    for (const auto& [id, data] : *table)
        if (id == devazId) return &data;
    return nullptr;
}

// Each soldier and level has its own asset, found by a path built from both numbers.
std::shared_ptr<const SO_BaseUnitStats> SoldierStats(int devazId, int level) {
    return StatsAssets::Load<SO_BaseUnitStats>(
        engine::Format(StaticValue::FORMAT_PATH_BASE_STATS_DEVAZ, {devazId, level}));
}

// Rounds instead of cutting off: a float 0.29 times 100 is slightly under 29 and would otherwise
// show as 28.
int Scaled(float value, float factor) {
    return static_cast<int>(std::lround(static_cast<double>(value) * factor));
}

}  // namespace

SoldierOffer SoldierOfferOf(int devazId) {
    SoldierOffer offer;
    const StaticDevazData* data = SoldierData(devazId);
    if (data == nullptr) return offer;
    offer.known = true;
    offer.name = data->devazName;
    // At least 1 even with an empty price list, because the clamp below needs an upper bound no
    // lower than 1.
    offer.maxLevel = std::max(1, static_cast<int>(data->upgradeInfo.size()));
    offer.level = std::clamp(PlayerRecords::Instance().playerDevaz.GetDevazLevel(devazId), 1, offer.maxLevel);
    if (auto stats = SoldierStats(devazId, offer.level)) {
        offer.hp = Scaled(stats->HP(), 10);
        offer.speed = Scaled(stats->MoveSpeed(), 100);
    }
    if (auto stats = SoldierStats(devazId, offer.maxLevel)) {
        offer.maxHp = Scaled(stats->HP(), 10);
        offer.maxSpeed = Scaled(stats->MoveSpeed(), 100);
    }
    // The current level is the index: at level 3 of 10 the price is entry 3, and entry 0 is not
    // read. Being below maxLevel keeps the index inside the list.
    if (offer.level < offer.maxLevel) offer.upgradePrice = data->upgradeInfo[static_cast<size_t>(offer.level)];
    return offer;
}

UpgradeResult CheckSoldierUpgrade(int devazId) {
    const SoldierOffer offer = SoldierOfferOf(devazId);
    // The offer shows at least level 1 even for a soldier the player has no record of, so the
    // record is tested here.
    if (!offer.known || PlayerRecords::Instance().playerDevaz.count(devazId) == 0) return UpgradeResult::Unknown;
    if (!offer.upgradePrice) return UpgradeResult::AtTopLevel;
    if (*offer.upgradePrice <= 0) return UpgradeResult::NotSold;
    if (PlayerRecords::Instance().playerResources.coin < *offer.upgradePrice) return UpgradeResult::NotEnoughCoins;
    return UpgradeResult::Done;
}

UpgradeResult UpgradeSoldier(int devazId) {
    const UpgradeResult check = CheckSoldierUpgrade(devazId);
    if (check != UpgradeResult::Done) return check;
    // Read before the level goes up, when the offer would already show the following price.
    const int price = *SoldierOfferOf(devazId).upgradePrice;
    PlayerRecords& records = PlayerRecords::Instance();
    ProfileSaveBatch batch;
    records.playerResources.ConsumeCoin(price);
    records.playerDevaz.IncreaseDevazLevel(devazId);
    return UpgradeResult::Done;
}

}  // namespace game
