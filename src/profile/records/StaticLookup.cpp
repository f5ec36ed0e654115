/*
 * Finds single records in the static tables that GameData holds, for callers that need an answer
 * rather than a log line. Each lookup first checks that the table is loaded, then returns a
 * pointer into it or an empty result. The pointers belong to the tables, so they must not be kept
 * across GameData::ClearStaticTables.
 */
#include "profile/records/StaticLookup.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game::static_lookup {

namespace {
// Walks the id and record pairs in order, so the first match wins. The front() in the return type
// is never run; it only names the record type, so an unset table does no harm there.
template <class Table>
auto FindById(const std::optional<Table>& table, int id) -> decltype(&table->front().second) {
    if (!table) return nullptr;
    for (const auto& [key, record] : *table)
        if (key == id) return &record;
    return nullptr;
}
}  // namespace

const StaticGunData* FindGun(int id) {
    return FindById(GameData::Instance().staticGunData, id);
}
const StaticGrenadeData* FindGrenade(int id) {
    return FindById(GameData::Instance().staticGrenadeData, id);
}
const StaticMeleeWeaponData* FindMeleeWeapon(int id) {
    return FindById(GameData::Instance().staticMeleeWeaponData, id);
}

const StaticAchievementData* FindAchievement(AchievementType type) {
    const auto& table = GameData::Instance().staticAchievementData;
    if (!table) return nullptr;
    for (const auto& record : *table)
        if (record.type == type) return &record;
    return nullptr;
}

const StaticDailyQuestData* FindDailyQuest(DailyQuestType type) {
    const auto& table = GameData::Instance().staticDailyQuestData;
    if (!table) return nullptr;
    for (const auto& record : *table)
        if (record.type == type) return &record;
    return nullptr;
}

std::optional<int> GunValueGem(int id) {
    const auto& table = GameData::Instance().gunValueGem;
    if (!table) return std::nullopt;
    auto it = table->find(id);
    if (it == table->end()) return std::nullopt;
    return it->second;
}

// Five upgrade prices give level 5; an empty list still gives 1.
int MaxLevel(const std::vector<int>& upgradeInfo) {
    return std::max(1, static_cast<int>(upgradeInfo.size()));
}

int StartAmmo(int gunId) {
    const StaticGunData* gun = FindGun(gunId);
    if (gun == nullptr || !gun->isSpecialGun) return 0;
    // The table can be dereferenced without a check because FindGun returned a record, which it
    // does only when the table is loaded.
    auto stats = GameData::Instance().staticGunData->GetBaseStats(gunId, 1);
    if (!stats) {
        engine::Log::Error("[ReceiveNewGun] No level 1 statistics for gun " + std::to_string(gunId));
        return 0;
    }
    return stats->Ammo();
}

}  // namespace game::static_lookup
