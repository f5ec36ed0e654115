/*
 * Chooses the next purchase from plain numbers and static tables. FromRecords copies the player's
 * holdings into a SpendingState, GameTables pairs it with the tables of its soldier, and Next
 * tries the kinds of purchase in a fixed order and returns the first that can be paid for. Apply
 * gives the state after an action, so that Next and Apply in turn can play a whole run without
 * touching the records. Nothing is kept between calls: each decision depends only on the state and
 * tables passed in.
 */
#include "bot/SpendingPolicy.h"

#include <algorithm>

#include "foundation/StaticValue.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"
#include "profile/static/StaticDevazData.h"
#include "profile/static/StaticGunData.h"

namespace game {

namespace {

// The shipped skill table's Offense branch: Gunslinger (normal gun damage), Giant Slayer
// (damage to enemies above half health), Heavy Arms (special gun damage), Blade Master (melee
// damage), Air Strike (the bomb), Concussion (grenades stun).
constexpr int kOffenseOrder[] = {1, 4, 2, 0, 5, 3};

// The pointer leads into the caller's table and is good only as long as that table is.
const StaticDevazSkillData* FindSkill(const StaticDevazSkillTable& skills, int id) {
    auto it = std::find_if(skills.begin(), skills.end(), [id](const StaticDevazSkillData& s) { return s.id == id; });
    return it != skills.end() ? &*it : nullptr;
}

const StaticGunData* FindGun(const StaticGunTable& guns, int id) {
    for (const auto& [gunId, gun] : guns)
        if (gunId == id) return &gun;
    return nullptr;
}

// The coin price of the level after `level` in an `upgradeInfo` array; none at the top or when
// the table asks nothing (a free level is a fault of the table, not a purchase).
std::optional<int> NextLevelPrice(const std::vector<int>& upgradeInfo, int level) {
    // Entry n holds the price of going from level n to n + 1. With {0, 100, 200}, level 1 pays
    // 100, level 2 pays 200, and level 3 is the top. A level below 1 is priced as level 1. The
    // inner max keeps the clamp's upper bound from falling below its lower one when the array is
    // empty, and the test below then returns none.
    const int top = static_cast<int>(upgradeInfo.size());
    const int at = std::clamp(level, 1, std::max(1, top));
    if (at >= top || upgradeInfo[static_cast<size_t>(at)] <= 0) return std::nullopt;
    return upgradeInfo[static_cast<size_t>(at)];
}

// Gives 0 both for an id that is missing and for one recorded at level 0. Where the difference
// matters, callers test count as well.
int LevelOf(const std::map<int, int>& levels, int id) {
    auto it = levels.find(id);
    return it != levels.end() ? it->second : 0;
}

// The skill to learn on the way to `id`: `id` itself when what it needs is learnt, else the
// first unlearnt one down its chain of requirements; none when the chain cannot be met (a
// requirement missing from the table or the records, or a loop).
std::optional<int> SkillToLearn(const SpendingState& state, const StaticDevazSkillTable& skills, int id) {
    int current = id;
    // A chain without a loop visits each skill at most once, so going past the table's size means
    // the requirements go round in a circle. If 5 needs 3 and 3 needs 1, with none learnt, the
    // walk returns 1; once 1 is learnt it returns 3, then 5.
    for (size_t steps = 0; steps <= skills.size(); ++steps) {
        const StaticDevazSkillData* skill = FindSkill(skills, current);
        if (skill == nullptr || !state.skillLevels.count(current) || skill->maxLevel < 1) return std::nullopt;
        // A negative requirement id counts as no requirement, even when the flag is set.
        if (!skill->isRequirePreviousSkill || skill->requireSkillId < 0) return current;
        const int need = skill->requireSkillId;
        if (!state.skillLevels.count(need)) return std::nullopt;
        if (LevelOf(state.skillLevels, need) > 0) return current;
        current = need;
    }
    return std::nullopt;
}

// The skill step toward `id` that what the player holds pays for, if any.
std::optional<SpendAction> SkillStep(const SpendingState& state, const StaticDevazSkillTable& skills, int id) {
    const StaticDevazSkillData* skill = FindSkill(skills, id);
    if (skill == nullptr || !state.skillLevels.count(id)) return std::nullopt;
    const int level = LevelOf(state.skillLevels, id);
    if (level >= skill->maxLevel) return std::nullopt;
    // An unlearnt skill costs a point, never gems. The action may name another skill than `id`,
    // namely the requirement that has to be learnt first.
    if (level <= 0) {
        if (state.unusedSkillPoints <= 0) return std::nullopt;
        auto learn = SkillToLearn(state, skills, id);
        if (!learn) return std::nullopt;
        return SpendAction{SpendPanel::SkillTree, WeaponTab::None, *learn, SpendButton::Train, 1};
    }
    // The price is indexed by the current level: a skill at level 2 pays upgradePrice[2] to reach
    // 3. The array can be shorter than maxLevel suggests, so its size is checked too.
    if (level >= static_cast<int>(skill->upgradePrice.size())) return std::nullopt;
    const int price = skill->upgradePrice[static_cast<size_t>(level)];
    if (price <= 0 || state.gem < price) return std::nullopt;
    return SpendAction{SpendPanel::SkillTree, WeaponTab::None, id, SpendButton::UpgradeSkill, price};
}

}  // namespace

std::vector<int> SpendingPolicy::SkillOrder(const StaticDevazSkillTable& skills) {
    std::vector<int> ids;
    // Ids that the table lacks are skipped, so a smaller table still gives a valid order.
    for (int id : kOffenseOrder)
        if (FindSkill(skills, id) != nullptr) ids.push_back(id);
    std::vector<const StaticDevazSkillData*> rest;
    for (const StaticDevazSkillData& s : skills)
        if (std::find(ids.begin(), ids.end(), s.id) == ids.end()) rest.push_back(&s);
    std::stable_sort(rest.begin(), rest.end(), [](const StaticDevazSkillData* a, const StaticDevazSkillData* b) {
        return a->catergory != b->catergory ? a->catergory < b->catergory : a->id < b->id;
    });
    // The filter above only compared with the Offense ids, so an id listed twice in the table
    // could still be in `rest` twice. This second search keeps the first.
    for (const StaticDevazSkillData* s : rest)
        if (std::find(ids.begin(), ids.end(), s->id) == ids.end()) ids.push_back(s->id);
    return ids;
}

// A purchase that cannot be paid for does not block the later ones. With 300 coins, a gun level at
// 500 and a soldier level at 250, the soldier is raised. The order is therefore a preference, and
// coins are not saved up for an earlier step.
std::optional<SpendAction> SpendingPolicy::Next(const SpendingState& state, const SpendingTables& tables) {
    // The equipped normal gun, replaced first when the player does not own it.
    const StaticGunData* equipped = FindGun(tables.guns, state.equippedNormalGunId);
    if (!state.gunLevels.count(state.equippedNormalGunId)) {
        std::optional<int> best;
        for (const auto& [id, gun] : tables.guns) {
            if (gun.isSpecialGun || !state.gunLevels.count(id)) continue;
            // Only a strictly higher level replaces the choice, so on a tie the gun met first in
            // the table stays.
            if (!best || LevelOf(state.gunLevels, id) > LevelOf(state.gunLevels, *best)) best = id;
        }
        if (best) return SpendAction{SpendPanel::Weapons, WeaponTab::Rifle, *best, SpendButton::Equip, 0};
        // No owned normal gun can take its place, so the gun step is skipped; otherwise it would
        // price a level for a gun the player does not have. The other steps still run, and the
        // last may unlock one.
        equipped = nullptr;
    }
    if (equipped != nullptr && !equipped->isSpecialGun) {
        auto price = NextLevelPrice(equipped->upgradeInfo, LevelOf(state.gunLevels, state.equippedNormalGunId));
        if (price && state.coin >= *price)
            return SpendAction{SpendPanel::Weapons, WeaponTab::Rifle, state.equippedNormalGunId, SpendButton::Upgrade, *price};
    }
    if (auto price = NextLevelPrice(tables.soldier.upgradeInfo, state.soldierLevel); price && state.coin >= *price)
        return SpendAction{SpendPanel::Soldier, WeaponTab::None, state.soldierId, SpendButton::Upgrade, *price};
    // A skill at its top level, or one that cannot be paid for, gives no step, and the search
    // moves on to the next in the order.
    for (int id : SkillOrder(tables.skills))
        if (auto step = SkillStep(state, tables.skills, id)) return step;
    // The cheapest normal gun for coins not owned; the first of the table on a tie.
    const std::pair<int, StaticGunData>* cheapest = nullptr;
    for (const auto& entry : tables.guns) {
        const StaticGunData& gun = entry.second;
        if (gun.isSpecialGun || gun.coinUnlock <= 0 || state.gunLevels.count(entry.first)) continue;
        if (cheapest == nullptr || gun.coinUnlock < cheapest->second.coinUnlock)
            cheapest = &entry;
    }
    // Testing the cheapest alone is enough: if it costs too much, so does every other gun that
    // passed the filter.
    if (cheapest != nullptr && state.coin >= cheapest->second.coinUnlock)
        return SpendAction{SpendPanel::Weapons, WeaponTab::Rifle, cheapest->first, SpendButton::UnlockCoin,
                           cheapest->second.coinUnlock};
    return std::nullopt;
}

// Works on its own copy, so the caller's state is unchanged. It does not check that the price can
// be paid: the action should be one that Next returned for this same state. With 900 coins and a
// price of 840, 60 are left.
SpendingState SpendingPolicy::Apply(SpendingState state, const SpendAction& action, const SpendingTables& /*tables*/) {
    switch (action.button) {
        case SpendButton::UnlockCoin:
        case SpendButton::UnlockGem:
        case SpendButton::UnlockMedal:
            (action.button == SpendButton::UnlockCoin  ? state.coin
             : action.button == SpendButton::UnlockGem ? state.gem
                                                       : state.medal) -= action.price;
            state.gunLevels[action.itemId] = 1;
            // The state records only the equipped normal gun, so an unlock on another tab changes
            // what is owned but not what is equipped.
            if (action.tab == WeaponTab::Rifle) state.equippedNormalGunId = action.itemId;
            break;
        case SpendButton::Upgrade:
            state.coin -= action.price;
            if (action.panel == SpendPanel::Soldier) {
                ++state.soldierLevel;
                // This point is what lets the next call of Next learn a skill.
                ++state.unusedSkillPoints;
            } else {
                ++state.gunLevels[action.itemId];
            }
            break;
        case SpendButton::Equip:
            if (action.tab == WeaponTab::Rifle) state.equippedNormalGunId = action.itemId;
            break;
        // The state has no ammunition count, so the coins are the only trace of this purchase.
        case SpendButton::BuyAmmo:
            state.coin -= action.price;
            break;
        case SpendButton::Train:
            --state.unusedSkillPoints;
            state.skillLevels[action.itemId] = 1;
            break;
        case SpendButton::UpgradeSkill:
            state.gem -= action.price;
            ++state.skillLevels[action.itemId];
            break;
    }
    return state;
}

SpendingState SpendingPolicy::FromRecords() {
    SpendingState state;
    const PlayerRecords& r = PlayerRecords::Instance();
    state.coin = r.playerResources.coin;
    state.gem = r.playerResources.gem;
    state.medal = r.playerResources.medal;
    // Without a ready profile the default soldier and gun stand in. The soldier id has to be
    // settled here, before the lookups below that use it as their key.
    if (ProfileManager::IsReady()) {
        const UserProfile& p = ProfileManager::userProfile();
        state.soldierId = p.devazId;
        state.equippedNormalGunId = p.gunNormalId;
    } else {
        state.soldierId = StaticValue::DEVAZ_ID_JOHN;
        state.equippedNormalGunId = StaticValue::GUN_ID_UZI;
    }
    for (const auto& [id, gun] : r.playerGuns) state.gunLevels[id] = gun.level;
    // A soldier without a record keeps the default level of 1.
    if (r.playerDevaz.count(state.soldierId)) state.soldierLevel = r.playerDevaz.GetDevazLevel(state.soldierId);
    // Without a skill record the map stays empty, and since each skill step requires the skill to
    // be in it, no skill is learnt or raised.
    if (r.playerDevazSkills.count(state.soldierId)) {
        if (const PlayerDevazSkillData* skills = r.playerDevazSkills.GetDevazSkillProgress(state.soldierId))
            state.skillLevels = *skills;
        state.unusedSkillPoints = r.playerDevazSkills.GetUnusedSkillPoints(state.soldierId);
    }
    return state;
}

// The result holds references into GameData's tables, not copies, so it must not outlive them. A
// soldier id missing from the table gives none, the same as a table that is not loaded.
std::optional<SpendingTables> SpendingPolicy::GameTables(const SpendingState& state) {
    const GameData& data = GameData::Instance();
    if (!data.staticGunData || !data.staticDevazData || !data.staticDevazSkillData) return std::nullopt;
    for (const auto& [id, soldier] : *data.staticDevazData)
        if (id == state.soldierId) return SpendingTables{*data.staticGunData, soldier, *data.staticDevazSkillData};
    return std::nullopt;
}

// These names go into the log and the JSON of the shopping result, so changing one changes that
// output.
std::string_view SpendingPolicy::PanelName(SpendPanel panel) {
    switch (panel) {
        case SpendPanel::Weapons: return "Weapons";
        case SpendPanel::Soldier: return "Soldier";
        case SpendPanel::SkillTree: return "SkillTree";
    }
    return "";
}

std::string_view SpendingPolicy::ButtonName(SpendButton button) {
    switch (button) {
        case SpendButton::UnlockCoin: return "UnlockCoin";
        case SpendButton::UnlockGem: return "UnlockGem";
        case SpendButton::UnlockMedal: return "UnlockMedal";
        case SpendButton::Upgrade: return "Upgrade";
        case SpendButton::Equip: return "Equip";
        case SpendButton::BuyAmmo: return "BuyAmmo";
        case SpendButton::Train: return "Train";
        case SpendButton::UpgradeSkill: return "UpgradeSkill";
    }
    return "";
}

}  // namespace game
