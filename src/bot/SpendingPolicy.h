#pragma once
// What the built-in player buys between stages, as one rule: from what the player holds and the
// static tables, the next purchase as an action on the upgrade screens, or none. In order:
//   1. the equipped normal gun is raised a level (coins);
//   2. the soldier is raised a level (coins; each level brings a skill point);
//   3. one skill step along the branches, Offense first (its damage skills, then the bomb, then
//      the stun), then Defense, then Utility: a skill is learnt with a point once the one it
//      needs is learnt (the one it needs comes first), a learnt one is raised with gems;
//   4. the cheapest normal gun not owned that is sold for coins is unlocked (the screen equips
//      it, and step 1 raises it from then on);
// the first step it can pay for is the one taken. A price of 0 or less is never paid (the
// weapon is not sold that way, or the table is wrong), nor a level past the top, so every
// action spends coins, gems or a point, and the rule ends when nothing more is affordable.
// A normal gun that is equipped but not owned (a damaged profile) is first replaced by the
// owned normal gun of the highest level: an Equip, which costs nothing and happens once.
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/GameEnums.h"

namespace game {

class StaticGunTable;
struct StaticDevazData;
class StaticDevazSkillTable;

enum class SpendPanel { Weapons, Soldier, SkillTree };
enum class SpendButton { UnlockCoin, UnlockGem, UnlockMedal, Upgrade, Equip, BuyAmmo, Train, UpgradeSkill };

struct SpendAction {
    SpendPanel panel = SpendPanel::Weapons;
    WeaponTab tab = WeaponTab::None;  // the weapons panel's tab; None on the other panels
    int itemId = 0;                   // gun id, soldier id or skill id
    SpendButton button = SpendButton::Upgrade;
    int price = 0;  // coins, gems or medals by the button; 1 (a point) for Train, 0 for Equip
    bool operator==(const SpendAction&) const = default;
};

// What the rule reads of the player's records: plain numbers, so a test states them directly.
struct SpendingState {
    int coin = 0, gem = 0, medal = 0;
    int equippedNormalGunId = 0;
    std::map<int, int> gunLevels;  // owned guns -> level
    int soldierId = 0;
    int soldierLevel = 1;
    std::map<int, int> skillLevels;  // the soldier's skills -> level (0: not learnt)
    int unusedSkillPoints = 0;
};

// The tables the rule prices from (GameData's, or a test's own).
struct SpendingTables {
    const StaticGunTable& guns;
    const StaticDevazData& soldier;
    const StaticDevazSkillTable& skills;
};

class SpendingPolicy {
public:
    // The skills in the order they are learnt and raised: Offense's damage skills (normal gun,
    // enemies above half health, special gun, melee), its bomb, its stun; then Defense, then
    // Utility, each by id. Every skill of the table, once.
    static std::vector<int> SkillOrder(const StaticDevazSkillTable& skills);

    static std::optional<SpendAction> Next(const SpendingState& state, const SpendingTables& tables);

    // The state after the action as the screens carry it out (an unlock equips the gun at level
    // 1, a soldier level brings a point): the rule's own run to its end, for a dry run.
    static SpendingState Apply(SpendingState state, const SpendAction& action, const SpendingTables& tables);

    // The state of the player's records and the user profile (the equipped soldier and gun).
    static SpendingState FromRecords();
    // GameData's tables for the soldier of `state`; none while a table is not loaded.
    static std::optional<SpendingTables> GameTables(const SpendingState& state);

    static std::string_view PanelName(SpendPanel panel);
    static std::string_view ButtonName(SpendButton button);
};

}  // namespace game
