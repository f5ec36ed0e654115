/*
 * Checks the game's static tables against each other and against the assets, templates and
 * documents they name, and gathers what it finds as lines of text instead of stopping at the first
 * fault. ContentChecker::Run drops the resource caches and lets a Check load the tables into a
 * GameData of its own. One pass per subject then reads those tables and appends to a shared fault
 * list. The passes use the tables without testing that they are there, so a failed load ends the
 * Check at once. Afterwards the shared GameData is loaded too, and the findings of
 * ContentLoads::Run are added to the same list.
 */
#include "tools/content/ContentChecker.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonError.h"
#include "engine/resources/JsonNumber.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "foundation/GameEnums.h"
#include "foundation/ProgressionEnums.h"
#include "foundation/StaticValue.h"
#include "profile/static/GameData.h"
#include "profile/static/SO_BaseUnitStats.h"
#include "profile/static/StaticDataLoader.h"
#include "profile/static/StatsAssets.h"
#include "tools/content/ContentLoads.h"

namespace game {

namespace {

using engine::Json;
using engine::JsonPointerAppend;
using SV = StaticValue;
constexpr auto kText = engine::ResourceKind::Text;
constexpr auto kStats = engine::ResourceKind::Stats;

// A member as an int, or `fallback` when it is absent or no int.
int IntMember(const Json& j, const char* key, int fallback) {
    // On a value that is no object, find gives end(), so such a value yields the fallback as well.
    // The number is only read once JsonNumberFault has found nothing wrong with it.
    auto it = j.find(key);
    if (it == j.end() || !engine::JsonNumberFault<int>(*it).empty()) return fallback;
    return engine::JsonNumberValue<int>(*it);
}

// Faults name their file in this form, so a path constant has to pass through here before it goes
// to Fault.
std::string FileOf(const char* path) {
    return engine::Resources::DisplayName(path, kText);
}

// The gun a reward grants, or -1.
int GunOfReward(RewardType type) {
    // Rewards picks its rule by this result: a gun needs a gem value, while -1 marks a reward that
    // is counted by amount. A new gun reward type must be added here, or it would be held to the
    // amount rule and its gem value would go unchecked.
    switch (type) {
        case RewardType::GunM4:
            return SV::GUN_ID_M4;
        case RewardType::GunSpread:
            return SV::GUN_ID_SPREAD;
        case RewardType::GunScarH:
            return SV::GUN_ID_SCAR_H;
        case RewardType::GunBullpup:
            return SV::GUN_ID_BULLPUP;
        case RewardType::GunKamePower:
            return SV::GUN_ID_KAME_POWER;
        case RewardType::GunSniperRifle:
            return SV::GUN_ID_SNIPER_RIFLE;
        case RewardType::GunTeslaMini:
            return SV::GUN_ID_TESLA_MINI;
        case RewardType::GunLaser:
            return SV::GUN_ID_LASER;
        case RewardType::GunFlame:
            return SV::GUN_ID_FLAME;
        default:
            return -1;
    }
}

// The statistics path every weapon id must use.
std::map<int, const char*> WeaponStatsPaths() {
    // The ids fall into ranges that Weapons tests by number: 0 to 8 normal guns, 100 to 108
    // special guns, 500 and 501 grenades, 600 to 602 melee weapons. A new weapon needs its row
    // here and, depending on its kind, a change to the range or count tests in Weapons.
    return {{0, SV::FORMAT_PATH_BASE_STATS_GUN_UZI},
            {1, SV::FORMAT_PATH_BASE_STATS_GUN_M4},
            {2, SV::FORMAT_PATH_BASE_STATS_GUN_SCAR_H},
            {3, SV::FORMAT_PATH_BASE_STATS_GUN_AWP},
            {4, SV::FORMAT_PATH_BASE_STATS_SHOTGUN},
            {5, SV::FORMAT_PATH_BASE_STATS_GUN_P100},
            {6, SV::FORMAT_PATH_BASE_STATS_GUN_BULLPUP},
            {7, SV::FORMAT_PATH_BASE_STATS_GUN_SNIPER_RIFLE},
            {8, SV::FORMAT_PATH_BASE_STATS_GUN_TESLA_MINI},
            {100, SV::FORMAT_PATH_BASE_STATS_GUN_SPREAD},
            {101, SV::FORMAT_PATH_BASE_STATS_GUN_ROCKET_CHASER},
            {102, SV::FORMAT_PATH_BASE_STATS_GUN_FAMAS},
            {103, SV::FORMAT_PATH_BASE_STATS_GUN_LASER},
            {104, SV::FORMAT_PATH_BASE_STATS_GUN_SPLIT},
            {105, SV::FORMAT_PATH_BASE_STATS_GUN_FIRE_BALL},
            {106, SV::FORMAT_PATH_BASE_STATS_GUN_TESLA},
            {107, SV::FORMAT_PATH_BASE_STATS_GUN_KAME_POWER},
            {108, SV::FORMAT_PATH_BASE_STATS_GUN_FLAME},
            {500, SV::FORMAT_PATH_BASE_STATS_GRENADE},
            {501, SV::FORMAT_PATH_BASE_STATS_GRENADE_TET},
            {600, SV::FORMAT_PATH_BASE_STATS_KNIFE},
            {601, SV::FORMAT_PATH_BASE_STATS_PAN},
            {602, SV::FORMAT_PATH_BASE_STATS_GUITAR}};
}

// Run fills `data` first, and each pass after it only reads `data` and appends to `faults`. The
// passes therefore don't depend on each other, and their order decides nothing but the order of
// the report.
class Check {
public:
    // Kept in the order of discovery; ContentChecker::Run appends the findings of
    // ContentLoads::Run behind them.
    std::vector<std::string> faults;
    // Separate from GameData::Instance(). Its tables are dereferenced without a test all over the
    // class, so no pass may run before a successful load.
    GameData data;

    // The pointer is a JSON pointer inside the file. An empty one stands for the whole document
    // and is used where something is missing or a count is off, so that no single element can be
    // named.
    void Fault(const std::string& file, const std::string& pointer, const std::string& message) {
        faults.push_back(engine::FormatJsonError({file, pointer, message}));
    }

    // An enum read from a number can hold a value that no member has. Such a value has no name to
    // print, so the message gives the number, and `what` says which kind of value it was.
    template <class E>
    void Enum(const std::string& file, const std::string& ptr, E value, const char* what) {
        if (!IsDefined<E>(static_cast<int32_t>(value)))
            Fault(file, ptr, std::string("unknown ") + what + " " + std::to_string(static_cast<int>(value)));
    }

    // Each reward is held to one of two rules. A gun must have an entry in gunValueGem and its
    // amount is not looked at; anything else must have an amount above 0, except the pan and the
    // guitar. An unknown type counts as no gun, so with a value of 0 it gives two faults, one for
    // the type and one for the amount.
    void Rewards(const std::string& file, const std::string& ptr, const RewardList& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            std::string p = JsonPointerAppend(ptr, i);
            const auto& r = list[i];
            Enum(file, p + "/type", r.type, "reward type");
            int gun = GunOfReward(r.type);
            if (gun >= 0 && !data.gunValueGem->contains(gun))
                Fault(file, p + "/type", "gun " + std::to_string(gun) + " has no gem value for a duplicate");
            if (gun < 0 && r.type != RewardType::MeleeWeaponPan && r.type != RewardType::MeleeWeaponGuitar &&
                r.value <= 0)
                Fault(file, p + "/value", "amount must be above 0");
        }
    }

    // Loads the asset of every level; `extra` checks the kind's own members.
    template <class T>
    void Levels(const std::string& format, int from, int to,
                const std::function<void(const T&, const std::string&)>& extra = {}) {
        // StatsPathOf returns an empty path after it has recorded its fault, so one broken
        // template gives one fault and not another for each level.
        if (format.empty()) return;  // already reported
        // Both ends are included. Callers pass the size of upgradeInfo as `to`, so a weapon with
        // five entries has levels 1 to 5 loaded, and one with none loads nothing.
        for (int level = from; level <= to; ++level) {
            // The level takes the place of {0}: "boss_venom_lv{0}" becomes "boss_venom_lv3" at
            // level 3.
            std::string path = SV::FormatPath(format, level);
            engine::JsonError error;
            auto asset = StatsAssets::Load<T>(path, &error);
            // A level that fails to load is recorded and the next one is still tried, so one run
            // lists all the broken levels of a kind.
            if (!asset) {
                faults.push_back(error.ToString());
                continue;
            }
            // Calling an empty std::function throws, and `extra` is empty for the kinds that are
            // only loaded.
            if (extra) extra(*asset, engine::Resources::DisplayName(path, kStats));
        }
    }

    void Positive(const std::string& file, const char* member, float value, float above = 0.0f) {
        // Written as a negated comparison so that NaN fails too; `value <= above` would let it
        // through. The bound itself is excluded: a radius of exactly 0.5 against a bound of 0.5 is
        // a fault.
        if (!(value > above)) Fault(file, std::string("/") + member, "must be above " + std::to_string(above));
    }

    void Run() {
        engine::JsonError error;
        // Without the tables there is nothing to compare, so the loader's error is the only entry
        // in the list in that case.
        if (!StaticDataLoader::LoadStaticData(data, &error)) {
            faults.push_back(error.ToString());
            return;
        }
        Weapons();
        Previews();
        Soldier();
        Campaign();
        Progression();
        Units();
        Mix();
        // The five paths are all plain strings, so a swapped pair would compile and be checked
        // against the wrong table. The order is guns, grenades, melee weapons, soldier, boosters.
        PlayerData("JSON/New Player Data/new_player_gun_data", "JSON/New Player Data/new_player_grenades_data",
                   "JSON/New Player Data/new_player_melee_weapon_data", "JSON/New Player Data/new_player_devaz_data",
                   "JSON/New Player Data/new_player_booster_data");
        PlayerData("JSON/TMP/max_gun_data", "JSON/TMP/max_grenade_data", "JSON/TMP/max_melee_weapon_data",
                   "JSON/TMP/max_devaz_data", "JSON/TMP/max_booster_data");
        NewPlayerRest();
    }

    // Every weapon the static tables list has its template in the menu's live preview.
    void Previews() {
        // Only the existence of the template is tested; it is not loaded. A gun with key 3 needs
        // "Gun Preview/gun_preview_3", and its absence is reported at "/3" in the table that lists
        // the gun, not at the template.
        auto check = [&](const char* table, const char* format, int id) {
            std::string path = SV::FormatPath(format, id);
            if (!engine::Resources::Exists(path, engine::ResourceKind::Template))
                Fault(FileOf(table), JsonPointerAppend("", std::to_string(id)),
                      "has no preview template \"" + path + "\"");
        };
        for (const auto& [key, gun] : *data.staticGunData)
            check(SV::PATH_JSON_STATIC_GUN_DATA, "Gun Preview/gun_preview_{0}", key);
        for (const auto& [key, grenade] : *data.staticGrenadeData)
            check(SV::PATH_JSON_STATIC_GRENADE_DATA, "Grenade Preview/grenade_preview_{0}", key);
        for (const auto& [key, melee] : *data.staticMeleeWeaponData)
            check(SV::PATH_JSON_STATIC_MELEE_WEAPON_DATA, "Melee Weapon Preview/melee_weapon_preview_{0}", key);
    }

    // The three weapon tables go through the same steps: the key equals the id, the id lies in its
    // range, the stats path is the one WeaponStatsPaths gives for it, the shared members hold, and
    // then the asset of each level is loaded and its numbers are checked.
    void Weapons() {
        auto paths = WeaponStatsPaths();
        std::string file = FileOf(SV::PATH_JSON_STATIC_GUN_DATA);
        // Guns are sorted by their key and not by their isSpecialGun flag, so a wrong flag gives
        // its own fault without upsetting the counts below.
        std::set<int> normals, specials;
        for (const auto& [key, gun] : *data.staticGunData) {
            std::string p = JsonPointerAppend("", std::to_string(key));
            if (key != gun.id) Fault(file, p + "/id", "differs from its key");
            bool special = key >= 100;
            // The path table also holds grenades and melee weapons, hence the second test. This
            // branch has to come before paths[key]: for an unknown key, operator[] would insert a
            // null pointer, and building a string from that is undefined.
            if (!paths.contains(key) || key >= 500)
                Fault(file, p, "not a gun id");
            else if (gun.statsPath != paths[key])
                Fault(file, p + "/statsPath", "expected \"" + std::string(paths[key]) + "\"");
            if (gun.isSpecialGun != special)
                Fault(file, p + "/isSpecialGun", "guns from 100 are special, below are not");
            (special ? specials : normals).insert(key);
            WeaponCommon(file, p, gun.upgradeInfo, gun.otherWayObtain);
            // upgradeInfo has one entry per level, the first being level 1, so its size is also
            // the highest level.
            int levels = static_cast<int>(gun.upgradeInfo.size());
            for (int level = 1; level <= levels; ++level) {
                std::string path = SV::FormatPath(gun.statsPath, level);
                engine::JsonError fault;
                // Guns don't go through Levels, since the stats class differs from gun to gun.
                // LoadGunStats is given the id and returns a common base, and GunStats finds out
                // the actual class.
                auto stats = StaticGunTable::LoadGunStats(key, path, &fault);
                if (!stats) {
                    faults.push_back(fault.ToString());
                    continue;
                }
                GunStats(key, *stats, engine::Resources::DisplayName(path, kStats));
            }
        }
        // Together with the id test above, the counts show that no gun is absent: nine accepted
        // normal ids can only be 0 to 8. An extra gun with key 9 gives two faults, one for its id
        // and one for the count of ten.
        if (normals.size() != 9 || specials.size() != 9) Fault(file, "", "expected 9 normal and 9 special guns");

        file = FileOf(SV::PATH_JSON_STATIC_GRENADE_DATA);
        for (const auto& [key, g] : *data.staticGrenadeData) {
            std::string p = JsonPointerAppend("", std::to_string(key));
            if (key != g.id) Fault(file, p + "/id", "differs from its key");
            // Looking the key up in `paths` would not do here, because a gun id such as 0 is found
            // there as well. Once past this test, paths[key] is sure to exist.
            if (key != 500 && key != 501)
                Fault(file, p, "not a grenade id");
            else if (g.statsPath != paths[key])
                Fault(file, p + "/statsPath", "expected \"" + std::string(paths[key]) + "\"");
            WeaponCommon(file, p, g.upgradeInfo, g.otherWayObtain);
            Levels<SO_GrenadeStats>(g.statsPath, 1, static_cast<int>(g.upgradeInfo.size()),
                                    [&](const SO_GrenadeStats& s, const std::string& f) {
                                        // The area of effect has a higher bound than the other
                                        // members: anything up to and including 0.5 is refused.
                                        Positive(f, "_radius", s._radius, 0.5f);
                                        Positive(f, "_cooldown", s._cooldown);
                                        Positive(f, "_damage", s._damage);
                                    });
        }
        file = FileOf(SV::PATH_JSON_STATIC_MELEE_WEAPON_DATA);
        for (const auto& [key, m] : *data.staticMeleeWeaponData) {
            std::string p = JsonPointerAppend("", std::to_string(key));
            if (key != m.id) Fault(file, p + "/id", "differs from its key");
            // All three ids of this range have a row in WeaponStatsPaths, so the lookup in the
            // next branch can't miss.
            if (key < 600 || key > 602)
                Fault(file, p, "not a melee weapon id");
            else if (m.statsPath != paths[key])
                Fault(file, p + "/statsPath", "expected \"" + std::string(paths[key]) + "\"");
            WeaponCommon(file, p, m.upgradeInfo, m.otherWayObtain);
            Levels<SO_MeleeWeaponStats>(m.statsPath, 1, static_cast<int>(m.upgradeInfo.size()),
                                        [&](const SO_MeleeWeaponStats& s, const std::string& f) {
                                            Positive(f, "_attackTimePerSecond", s._attackTimePerSecond);
                                        });
        }
    }

    // The part of the rules that guns, grenades and melee weapons share; `p` is the pointer to the
    // weapon's row, and the member names are added to it here.
    void WeaponCommon(const std::string& file, const std::string& p, const std::vector<int>& upgrades,
                      const std::vector<WayToObtain>& ways) {
        if (upgrades.empty()) Fault(file, p + "/upgradeInfo", "a weapon has at least level 1");
        // Entry 0 belongs to level 1 and is left out, so its price may be 0. Prices {0, 100, 0}
        // give one fault, at index 2. For an empty list the loop doesn't run.
        for (size_t i = 1; i < upgrades.size(); ++i)
            if (upgrades[i] <= 0) Fault(file, JsonPointerAppend(p + "/upgradeInfo", i), "price must be above 0");
        for (size_t i = 0; i < ways.size(); ++i)
            Enum(file, JsonPointerAppend(p + "/otherWayObtain", i), ways[i], "way to obtain");
    }

    // The first checks hold for any gun, the rest depend on the class of the asset. The casts are
    // tried one after another without else, so a class derived from two of those named would have
    // to meet both sets of rules, and a gun of none of these classes passes with the common checks
    // alone.
    void GunStats(int id, const SO_GunStats& s, const std::string& f) {
        Positive(f, "_damage", s._damage);
        Positive(f, "_attackTimePerSecond", s._attackTimePerSecond);
        // Only special guns, with ids from 100, must have ammunition; for a normal gun the member
        // isn't looked at.
        if (id >= 100) Positive(f, "_ammo", static_cast<float>(s._ammo));
        if (auto* x = dynamic_cast<const SO_GunRocketChaserStats*>(&s))
            Positive(f, "_radiusDealDamage", x->_radiusDealDamage, 0.5f);
        if (auto* x = dynamic_cast<const SO_GunSplitStats*>(&s)) Positive(f, "_damageSplit", x->_damageSplit);
        if (auto* x = dynamic_cast<const SO_GunFireBallStats*>(&s)) {
            Positive(f, "_timeApplyDamage", x->_timeApplyDamage);
            Positive(f, "_distance", x->_distance);
            Positive(f, "_bulletSpeed", x->_bulletSpeed);
        }
        if (auto* x = dynamic_cast<const SO_GunFlameStats*>(&s)) Positive(f, "_timeApplyDamage", x->_timeApplyDamage);
        if (auto* x = dynamic_cast<const SO_GunLaserStats*>(&s)) Positive(f, "_timeApplyDamage", x->_timeApplyDamage);
        if (auto* x = dynamic_cast<const SO_GunTeslaStats*>(&s)) {
            Positive(f, "_timeApplyDamage", x->_timeApplyDamage);
            Positive(f, "_numberEnemyChain", static_cast<float>(x->_numberEnemyChain));
        }
        // A chance of 0 is refused, but no upper limit is tested here.
        if (auto* x = dynamic_cast<const SO_GunTeslaMiniStats*>(&s)) {
            Positive(f, "_stunChance", x->_stunChance);
            Positive(f, "_stunDuration", x->_stunDuration);
        }
        if (auto* x = dynamic_cast<const SO_GunKamePowerStats*>(&s)) Positive(f, "_chargeTime", x->_chargeTime);
    }

    void Soldier() {
        std::string file = FileOf(SV::PATH_JSON_STATIC_DEVAZ_DATA);
        for (const auto& [key, d] : *data.staticDevazData) {
            std::string p = JsonPointerAppend("", std::to_string(key));
            if (key != d.id) Fault(file, p + "/id", "differs from its key");
            if (d.upgradeInfo.empty()) Fault(file, p + "/upgradeInfo", "the soldier has at least level 1");
            // The pattern takes both the soldier and the level, while Levels fills in only the
            // level. Level 0 is therefore put in as a dummy and its last character swapped for a
            // placeholder: soldier 0 gives text ending in "lv0", then "lv{0}". This works only as
            // long as the pattern ends with the level and the dummy is a single digit.
            std::string format = SV::FormatPath(SV::FORMAT_PATH_BASE_STATS_DEVAZ, key, 0);
            format.replace(format.size() - 1, 1, "{0}");  // "devaz_0_lv{0}"
            Levels<SO_BaseUnitStats>(format, 1, static_cast<int>(d.upgradeInfo.size()),
                                     [&](const SO_BaseUnitStats& s, const std::string& f) {
                                         Positive(f, "_hp", s._hp);
                                         Positive(f, "_moveSpeed", s._moveSpeed);
                                     });
        }
        // The loop above says nothing about a soldier that is absent, so the one the game relies
        // on by its constant id is asked for separately.
        if (!data.staticDevazData->GetData(SV::DEVAZ_ID_JOHN)) Fault(file, "", "soldier 0 is missing");

        file = FileOf(SV::PATH_JSON_STATIC_DEVAZ_SKILL_DATA);
        const auto& skills = *data.staticDevazSkillData;
        // Filled completely by the first loop before the second one tests prerequisites, so a
        // skill may require one that stands further down the table.
        std::set<int> ids;
        for (size_t i = 0; i < skills.size(); ++i) {
            const auto& s = skills[i];
            std::string p = JsonPointerAppend("", i);
            // insert reports through `second` whether the id was new, so the first skill with an
            // id passes and each later one is a fault.
            if (!ids.insert(s.id).second) Fault(file, p + "/id", "duplicate skill id");
            Enum(file, p + "/type", s.type, "skill type");
            Enum(file, p + "/catergory", s.catergory, "skill category");
            if (!data.staticDevazData->GetData(s.devazId)) Fault(file, p + "/devazId", "unknown soldier");
            if (s.maxLevel < 1) Fault(file, p + "/maxLevel", "must be at least 1");
            // Both lists must match maxLevel exactly: a skill with maxLevel 3 needs three values
            // and three prices, and a longer list is a fault just like a shorter one.
            if (static_cast<int>(s.values.size()) != s.maxLevel) Fault(file, p + "/values", "one value per level");
            if (static_cast<int>(s.upgradePrice.size()) != s.maxLevel)
                Fault(file, p + "/upgradePrice", "one price per level");
        }
        for (size_t i = 0; i < skills.size(); ++i) {
            const auto& s = skills[i];
            if (!s.isRequirePreviousSkill) continue;
            std::string p = JsonPointerAppend("", i) + "/requireSkillId";
            // A skill that names itself is caught here and again by the walk below, so it gives
            // two faults.
            if (s.requireSkillId == s.id || !ids.contains(s.requireSkillId))
                Fault(file, p, "unknown prerequisite skill");
            // A chain of prerequisites must end: walk it at most once round the table.
            int at = s.requireSkillId;
            // A chain without a loop can't visit more skills than the table has, so arriving at
            // step == size proves that one came up twice. With two skills that require each other,
            // steps 0 and 1 visit both, and step 2 equals the size and reports the loop. A skill
            // that merely leads into a loop is reported too.
            for (size_t step = 0; step <= skills.size(); ++step) {
                auto it = std::find_if(skills.begin(), skills.end(), [&](const auto& k) { return k.id == at; });
                // The walk ends at a skill with no prerequisite, or at an id that isn't in the
                // table; the latter is reported for the skill that names it, not for each one
                // whose chain passes through.
                if (it == skills.end() || !it->isRequirePreviousSkill) break;
                if (step == skills.size()) Fault(file, p, "prerequisites form a loop");
                at = it->requireSkillId;
            }
        }
        // The size is fixed, so adding or removing a skill on purpose means changing this number
        // as well.
        if (skills.size() != 18) Fault(file, "", "the skill tree has 18 skills");

        file = FileOf(SV::PATH_JSON_STATIC_BOOSTER_DATA);
        for (const auto& [type, b] : *data.staticBoosterData) {
            // The table is keyed by the enum, so the key's text for the pointer comes from
            // EnumName and not from a number.
            std::string p = JsonPointerAppend("", EnumName(type));
            if (b.type != type) Fault(file, p + "/type", "differs from its key");
            if (type == BoosterType::None) Fault(file, p, "None is no booster");
            if (b.price <= 0) Fault(file, p + "/price", "must be above 0");
        }
        // The count includes a None row if there is one, which is a fault of its own above.
        if (data.staticBoosterData->size() != 6) Fault(file, "", "expected the six boosters");
    }

    // The stage loop has to come first: it gathers the stage ids that the enemy levels, the map
    // files and the gun recommendations are then compared with.
    void Campaign() {
        std::string file = FileOf(SV::PATH_JSON_STATIC_CAMPAIGN_STAGE_DATA);
        const auto& stages = *data.staticCampaignStageData;
        std::set<std::string> ids;
        for (size_t i = 0; i < stages.size(); ++i) {
            const auto& s = stages[i];
            std::string p = JsonPointerAppend("", i);
            // Entered before the id's form is checked, so a malformed id is reported once here and
            // not a second time as an unknown stage by the later comparisons.
            ids.insert(s.stageNameId);
            Enum(file, p + "/map", s.map, "map");
            auto dot = s.stageNameId.find('.');
            int mapNumber = 0, stageNumber = 0;
            // "1.3" splits into map 1 and stage 3. The test for a missing dot must come first,
            // because the substrings after it count on a real position. Stage numbers start at 1,
            // and the map part must equal the numeric value of the row's map.
            if (dot == std::string::npos ||
                !engine::JsonReader::ParseDecimal(s.stageNameId.substr(0, dot), mapNumber) ||
                !engine::JsonReader::ParseDecimal(s.stageNameId.substr(dot + 1), stageNumber) || stageNumber < 1)
                Fault(file, p + "/stageNameId", "not a stage id \"" + s.stageNameId + "\"");
            else if (mapNumber != static_cast<int>(s.map))
                Fault(file, p + "/map", "stage " + s.stageNameId + " lies on map " + std::to_string(mapNumber));
            if (s.coinCompleteStage.size() != 3) Fault(file, p + "/coinCompleteStage", "one amount per difficulty");
            for (const auto& [d, list] : s.firstTimeRewards)
                Rewards(file, p + "/firstTimeRewards/" + std::string(EnumName(d)), list);
            for (const auto& [d, list] : s.rewards) Rewards(file, p + "/rewards/" + std::string(EnumName(d)), list);
            // Rewards are required for all three difficulties, while firstTimeRewards may leave
            // some out; those that are present have their contents checked in both.
            for (Difficulty d : {Difficulty::Normal, Difficulty::Hard, Difficulty::Crazy})
                if (!s.rewards.contains(d)) Fault(file, p + "/rewards", "no rewards for " + std::string(EnumName(d)));
            // This finds stages without an enemy level; the next loop goes the other way and finds
            // levels whose stage doesn't exist. The fault is filed under the level table, since
            // that is where the entry is absent.
            if (!data.campaignStageLevelData->contains(s.stageNameId))
                Fault(FileOf(SV::PATH_JSON_CAMPAIGN_STAGE_LEVEL_DATA), "", "no enemy level for stage " + s.stageNameId);
        }
        for (const auto& [id, level] : *data.campaignStageLevelData) {
            std::string p = JsonPointerAppend("", id);
            if (!ids.contains(id)) Fault(FileOf(SV::PATH_JSON_CAMPAIGN_STAGE_LEVEL_DATA), p, "unknown stage");
            if (level < 1 || level > SV::MAX_LEVEL_ENEMY)
                Fault(FileOf(SV::PATH_JSON_CAMPAIGN_STAGE_LEVEL_DATA), p, "level outside 1..20");
        }
        // Stage maps: a campaign map (named by its stage id, "Map/1.1") must be a stage of the
        // table. A stage of the table without a map file is not a fault here.
        for (const auto& map : engine::Resources::List("Map", kText)) {
            // The whole file name is needed. path::stem() would take the ".1" of "1.1" for an
            // extension and leave only "1", and no map would then look like a stage.
            std::string stem = std::filesystem::path(map).filename().string();
            auto dot = stem.find('.');
            int a = 0, b = 0;
            if (dot == std::string::npos || !engine::JsonReader::ParseDecimal(stem.substr(0, dot), a) ||
                !engine::JsonReader::ParseDecimal(stem.substr(dot + 1), b))
                continue;  // a survival arena or another kind of map
            // A name made of two numbers around a dot is taken for a campaign map, so "1.99" is a
            // fault unless the stage table has that id.
            if (!ids.contains(stem))
                Fault(engine::Resources::DisplayName(map, kText), "", "map of unknown stage " + stem);
        }

        file = FileOf(SV::PATH_JSON_STATIC_CAMPAIGN_BOX_REWARD_DATA);
        const auto& boxes = *data.staticCampaignBoxRewardData;
        for (size_t i = 0; i < boxes.size(); ++i) {
            std::string p = JsonPointerAppend("", i);
            Enum(file, p + "/map", boxes[i].map, "map");
            for (const auto& [index, list] : boxes[i].rewards)
                Rewards(file, p + "/rewards/" + std::to_string(index), list);
            // Each map row needs boxes 0, 1 and 2. Boxes with other indexes aren't refused, and
            // their rewards are checked by the loop above.
            for (int index = 0; index < 3; ++index)
                if (!boxes[i].rewards.contains(index)) Fault(file, p + "/rewards", "no box " + std::to_string(index));
        }
        // Asking for box 0 is enough to learn whether a map has a row at all; a row without box 0
        // has already been reported by the loop above.
        for (MapType m : {MapType::Map_1_Desert, MapType::Map_2_Lab, MapType::Map_3_Jungle})
            if (!boxes.GetRewards(m, 0)) Fault(file, "", "no boxes for " + std::string(EnumName(m)));

        file = FileOf(SV::PATH_JSON_STATIC_RECOMMEND_GUN_DATA);
        const auto& recommend = *data.staticRecommendGunData;
        for (size_t i = 0; i < recommend.size(); ++i) {
            std::string p = JsonPointerAppend("", i);
            if (!ids.contains(recommend[i].stageNameId)) Fault(file, p + "/stageNameId", "unknown stage");
            for (size_t g = 0; g < recommend[i].gunIds.size(); ++g)
                if (!HasGun(recommend[i].gunIds[g])) Fault(file, JsonPointerAppend(p + "/gunIds", g), "unknown gun");
        }
    }

    // Looks in the loaded gun table and not in WeaponStatsPaths, so an id counts only if the game
    // data really lists that gun.
    bool HasGun(int id) const {
        return std::any_of(data.staticGunData->begin(), data.staticGunData->end(),
                           [&](const auto& g) { return g.first == id; });
    }

    void Progression() {
        std::string file = FileOf(SV::PATH_JSON_STATIC_DAILY_QUEST_DATA);
        const auto& quests = *data.staticDailyQuestData;
        for (size_t i = 0; i < quests.size(); ++i) {
            std::string p = JsonPointerAppend("", i);
            Enum(file, p + "/type", quests[i].type, "daily quest type");
            if (quests[i].value < 1) Fault(file, p + "/value", "must be at least 1");
            Rewards(file, p + "/rewards", quests[i].rewards);
        }
        // The Enum check finds rows whose type doesn't exist; this finds the reverse, a type with
        // no row. A new member of DailyQuestType therefore needs a quest before the check passes.
        for (const auto& m : EnumMembers<DailyQuestType>())
            if (std::none_of(quests.begin(), quests.end(), [&](const auto& q) { return q.type == m.value; }))
                Fault(file, "", "no quest of type " + std::string(m.name));

        file = FileOf(SV::PATH_JSON_STATIC_ACHIEVEMENT_DATA);
        const auto& achievements = *data.staticAchievementData;
        for (size_t i = 0; i < achievements.size(); ++i) {
            std::string p = JsonPointerAppend("", i);
            const auto& a = achievements[i];
            Enum(file, p + "/type", a.type, "achievement type");
            if (a.milestones.empty()) Fault(file, p + "/milestones", "needs a milestone");
            for (size_t k = 0; k < a.milestones.size(); ++k) {
                std::string mp = JsonPointerAppend(p + "/milestones", k);
                // The test for k > 0 guards the look at the previous entry. Requirements must rise
                // strictly: 10, 20, 20 gives a fault at the third milestone.
                if (a.milestones[k].requirement < 1 ||
                    (k > 0 && a.milestones[k].requirement <= a.milestones[k - 1].requirement))
                    Fault(file, mp + "/requirement", "requirements rise from at least 1");
                Rewards(file, mp + "/rewards", a.milestones[k].rewards);
            }
        }
        // As with the daily quests, a new AchievementType member needs at least one row in the
        // table.
        for (const auto& m : EnumMembers<AchievementType>())
            if (std::none_of(achievements.begin(), achievements.end(),
                             [&](const auto& a) { return a.type == m.value; }))
                Fault(file, "", "no achievement of type " + std::string(m.name));

        file = FileOf(SV::PATH_JSON_STATIC_RANK_DATA);
        const auto& ranks = *data.staticRankData;
        for (size_t i = 0; i < ranks.size(); ++i) {
            std::string p = JsonPointerAppend("", i);
            // The level must follow from the position, so a gap or a swapped pair shows up at each
            // row that is out of place.
            if (ranks[i].level != static_cast<int>(i) + 1) Fault(file, p + "/level", "levels run 1, 2, 3 ...");
            // The first row is compared with 0 and later ones with the row before, which keeps the
            // index from going below zero. Experience of 0, 100, 100 is a fault at the third
            // level.
            if (i == 0 ? ranks[i].exp != 0 : ranks[i].exp <= ranks[i - 1].exp)
                Fault(file, p + "/exp", "the first level is at 0 and each level needs more");
            Rewards(file, p + "/rewards", ranks[i].rewards);
            for (size_t b = 0; b < ranks[i].benefits.size(); ++b)
                Enum(file, JsonPointerAppend(p + "/benefits", b) + "/type", ranks[i].benefits[b].type, "rank benefit");
            if (!data.rankNames->contains(ranks[i].level))
                Fault(FileOf(SV::PATH_JSON_RANK_NAME), "", "no name for rank " + std::to_string(ranks[i].level));
        }
        if (ranks.empty()) Fault(file, "", "needs a rank");

        file = FileOf(SV::PATH_JSON_STATIC_FREE_GIFT_DATA);
        if (data.staticFreeGiftData->empty()) Fault(file, "", "needs a gift");
        // Each gift is a reward list itself, so the pointer has the index of the gift and Rewards
        // adds the index within it.
        for (size_t i = 0; i < data.staticFreeGiftData->size(); ++i)
            Rewards(file, JsonPointerAppend("", i), (*data.staticFreeGiftData)[i]);

        file = FileOf(SV::PATH_JSON_STATIC_TOURNAMENT_RANK_DATA);
        const auto& leagues = *data.staticTournamentRankData;
        for (size_t i = 0; i < leagues.size(); ++i) {
            std::string p = JsonPointerAppend("", i);
            // The index must match the position and also be a league of the enum. A surplus row at
            // the end has the right position but fails the second part; too few rows are caught by
            // the size test after the loop.
            if (leagues[i].rankIndex != static_cast<int>(i) || !IsDefined<TournamentRank>(leagues[i].rankIndex))
                Fault(file, p + "/rankIndex", "leagues run Ducky .. Legend in order");
            if (i == 0 ? leagues[i].score != 0 : leagues[i].score <= leagues[i - 1].score)
                Fault(file, p + "/score", "the first league is at 0 and each needs more");
            Rewards(file, p + "/rewards", leagues[i].rewards);
        }
        if (leagues.size() != EnumMembers<TournamentRank>().size()) Fault(file, "", "one row per league");
        file = FileOf(SV::PATH_JSON_TOURNAMENT_TOP_RANK_REWARD);
        // Only the first three places are required. The loop below goes over whatever places the
        // table has, so the rewards of further ones are checked too.
        for (int place = 1; place <= 3; ++place)
            if (!data.tournamentTopRankRewards->contains(place))
                Fault(file, "", "no rewards for place " + std::to_string(place));
        for (const auto& [place, list] : *data.tournamentTopRankRewards)
// GCC 12 at -O3 takes the text put in front of a string for an overlapping copy (a false
// -Wrestrict inside std::string's operator+).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
            Rewards(file, "/" + std::to_string(place), list);
#pragma GCC diagnostic pop
    }

    // The statistics path of a kind: the "statsPath" of the template's component that has one.
    std::string StatsPathOf(const char* templatePath) {
        constexpr auto kTemplate = engine::ResourceKind::Template;
        engine::JsonError error;
        // On failure the empty result makes Levels skip the kind, with the reason already in the
        // list. The same holds when no component has a path.
        auto doc = engine::Resources::LoadJsonShared(templatePath, kTemplate, &error);
        if (!doc) {
            faults.push_back(error.ToString());
            return {};
        }
        // The first component with a string statsPath decides, and later ones aren't looked at.
        // Elements that aren't objects are passed over, because find gives end() for them.
        if (auto it = doc->find("components"); it != doc->end() && it->is_array())
            for (const Json& c : *it)
                if (auto path = c.find("statsPath"); path != c.end() && path->is_string()) return path->get<std::string>();
        Fault(engine::Resources::DisplayName(templatePath, kTemplate), "/components", "no component has a statsPath");
        return {};
    }

    // For kinds with a template the stats path is taken from the template itself, so what is
    // loaded here is what the template refers to. Each kind names the stats class it is loaded as,
    // and some have member checks on top.
    void Units() {
        const int top = SV::MAX_LEVEL_ENEMY;
        // Takes the base class, so it serves for the ordinary enemies and for the monkey minions
        // alike.
        auto unitChecks = [&](const SO_BaseUnitStats& s, const std::string& f) { Positive(f, "_hp", s._hp); };
        auto of = [&](const char* templatePath) { return StatsPathOf(templatePath); };
        for (const char* kind : {"Enemy/enemy_rifle", "Enemy/enemy_knife", "Enemy/Vehicles/enemy_tank",
                                 "Enemy/Vehicles/enemy_tank_cannon", "Enemy/enemy_marine", "Enemy/enemy_parachutist",
                                 "Enemy/enemy_monkey", "Enemy/enemy_spider", "Enemy/enemy_bazooka"})
            Levels<SO_BaseUnitStats>(of(kind), 1, top, unitChecks);
        // These kinds are loaded at each level, but no member of theirs is tested.
        for (const char* kind : {"Enemy/enemy_general", "Enemy/enemy_grenade", "Enemy/Vehicles/enemy_bomber"})
            Levels<SO_EnemyHasProjectileStats>(of(kind), 1, top);
        Levels<SO_EnemyHelicopterStats>(of("Enemy/Vehicles/enemy_helicopter"), 1, top);
        Levels<SO_EnemySniperStats>(of("Enemy/enemy_sniper"), 1, top);
        Levels<SO_EnemyFireStats>(of("Enemy/enemy_fire"), 1, top,
                                  [&](const SO_EnemyFireStats& s, const std::string& f) {
                                      Positive(f, "_timeApplyDamage", s._timeApplyDamage);
                                  });
        Levels<SO_BossMegatronStats>(of("Boss/boss_megatron"), 1, top);
        Levels<SO_BossMegatankStats>(of("Boss/boss_megatank"), 1, top);
        // The assets of bosses that have no template in the game.
        const std::string bosses = "Scriptable Object/Boss/";
        Levels<SO_BaseUnitStats>(bosses + "Boss Monkey Minion/boss_monkey_minion_lv{0}", 1, top, unitChecks);
        Levels<SO_BossVenomStats>(bosses + "Boss Venom/boss_venom_lv{0}", 1, top);
        // Some bosses carry levels as members of their own. These must lie in the same range, 1 to
        // `top`, for which this method loads the unit assets.
        auto levelIn = [&](const std::string& f, const char* member, int level) {
            if (level < 1 || level > top) Fault(f, std::string("/") + member, "level outside 1..20");
        };
        Levels<SO_BossSubmarineStats>(bosses + "Boss Submarine/boss_submarine_lv{0}", 1, top,
                                      [&](const SO_BossSubmarineStats& s, const std::string& f) {
                                          levelIn(f, "_marineLevel", s._marineLevel);
                                          levelIn(f, "_rageMarineLevel", s._rageMarineLevel);
                                      });
        Levels<SO_BossProfessorStats>(bosses + "Boss Professor/boss_professor_lv{0}", 1, top,
                                      [&](const SO_BossProfessorStats& s, const std::string& f) {
                                          levelIn(f, "_enemyMinLevel", s._enemyMinLevel);
                                          levelIn(f, "_enemyMaxLevel", s._enemyMaxLevel);
                                          // Equal levels are allowed; only a maximum below the
                                          // minimum is a fault. It comes on top of the range
                                          // faults, so one wrong number can give two entries.
                                          if (s._enemyMaxLevel < s._enemyMinLevel)
                                              Fault(f, "/_enemyMaxLevel", "below _enemyMinLevel");
                                      });
        Levels<SO_BossMonkeyStats>(
            bosses + "Boss Monkey/boss_monkey_lv{0}", 1, top,
            [&](const SO_BossMonkeyStats& s, const std::string& f) { levelIn(f, "_levelMinions", s._levelMinions); });
    }

    // Returns null after recording the fault, so callers only need to skip their checks. The
    // shared pointer keeps the document alive while they read it.
    std::shared_ptr<const Json> Doc(const char* path) {
        engine::JsonError error;
        auto doc = engine::Resources::LoadJsonShared(path, kText, &error);
        if (!doc) faults.push_back(error.ToString());
        return doc;
    }

    void Mix() {
        std::string file = FileOf(SV::PATH_JSON_STAGE_QUEST_DESCRIPTION);
        // The keys come from the game's constants and are looked up in the loaded texts; texts
        // under other keys are not reported.
        for (const char* key : SV::QUEST_DESCRIPTION_KEYS)
            if (!data.questDescriptions->contains(key)) Fault(file, "", std::string("no text for \"") + key + "\"");
        if (auto tips = Doc(SV::PATH_JSON_TIPS)) {
            file = FileOf(SV::PATH_JSON_TIPS);
            if (!tips->is_array() || tips->empty())
                Fault(file, "", "expected a list of tips");
            else
                for (size_t i = 0; i < tips->size(); ++i)
                    if (!(*tips)[i].is_string()) Fault(file, JsonPointerAppend("", i), "expected string");
        }
        if (auto scores = Doc(SV::PATH_JSON_SURVIVAL_UNIT_SCORE_DATA)) {
            file = FileOf(SV::PATH_JSON_SURVIVAL_UNIT_SCORE_DATA);
            if (!scores->is_object())
                Fault(file, "", "expected object");
            else {
                // Key and value are judged separately, so an entry with an unknown enemy and a
                // score of 0 gives two faults.
                for (auto it = scores->begin(); it != scores->end(); ++it) {
                    int id = 0;
                    if (!engine::JsonReader::ParseDecimal(it.key(), id) || !IsDefined<SurvivalEnemy>(id))
                        Fault(file, JsonPointerAppend("", it.key()), "not a survival enemy");
                    // is_number_integer refuses a fraction, JsonNumberFault refuses what doesn't
                    // fit an int, and only then is the value read; the order keeps JsonNumberValue
                    // away from values it can't convert.
                    if (!it->is_number_integer() || !engine::JsonNumberFault<int>(*it).empty() ||
                        engine::JsonNumberValue<int>(*it) < 1)
                        Fault(file, JsonPointerAppend("", it.key()), "expected a score above 0");
                }
                // The reverse of the loop above: each survival enemy must have a score, looked up
                // by its number as text.
                for (const auto& m : EnumMembers<SurvivalEnemy>())
                    if (!scores->contains(std::to_string(static_cast<int>(m.value))))
                        Fault(file, "", "no score for " + std::string(m.name));
            }
        }
        file = FileOf(SV::PATH_JSON_EXCHANGE_WEAPON_TO_GEM);
        for (const auto& entry : *data.gunValueGem) {
            const int id = entry.first, gems = entry.second;  // named, so the lambdas below can capture id
            // An id may belong to any of the three weapon tables, so the searches go through guns,
            // grenades and melee weapons until one has it.
            bool known = HasGun(id) ||
                         (data.staticGrenadeData->end() !=
                          std::find_if(data.staticGrenadeData->begin(), data.staticGrenadeData->end(),
                                       [&](const auto& g) { return g.first == id; })) ||
                         (data.staticMeleeWeaponData->end() !=
                          std::find_if(data.staticMeleeWeaponData->begin(), data.staticMeleeWeaponData->end(),
                                       [&](const auto& m) { return m.first == id; }));
            if (!known) Fault(file, "/" + std::to_string(id), "unknown weapon");
            if (gems < 1) Fault(file, "/" + std::to_string(id), "must be above 0");
        }
    }

    // Owned weapons exist and sit within their levels; boosters are known types.
    void PlayerData(const char* guns, const char* grenades, const char* melee, const char* devaz,
                    const char* boosters) {
        // Generic over the table, since the four differ in type; a row only has to be a pair whose
        // second part has an upgradeInfo.
        auto owned = [&](const char* path, const auto& table, const char* what) {
            auto doc = Doc(path);
            if (!doc) return;
            std::string file = FileOf(path);
            // Must come before the loop, because it.key() throws for an iterator over anything but
            // an object.
            if (!doc->is_object()) return Fault(file, "", "expected object");
            for (auto it = doc->begin(); it != doc->end(); ++it) {
                std::string p = JsonPointerAppend("", it.key());
                int id = 0;
                // The search also leaves the parsed key in `id`, which is compared with the
                // entry's own "id" further down. A key that is no decimal matches no row, so the
                // starting value 0 can't be mistaken for weapon 0.
                auto entry = std::find_if(table.begin(), table.end(), [&](const auto& e) {
                    return engine::JsonReader::ParseDecimal(it.key(), id) && e.first == id;
                });
                if (entry == table.end()) {
                    Fault(file, p, std::string("unknown ") + what);
                    continue;
                }
                // The fallback 0 lies below the allowed range, so an absent level is a fault as
                // well. With five entries in upgradeInfo, levels 1 to 5 pass. An entry that is no
                // object gets two faults, one for the level and one for the id.
                int level = it->is_object() ? IntMember(*it, "level", 0) : 0;
                int max = static_cast<int>(entry->second.upgradeInfo.size());
                if (level < 1 || level > max) Fault(file, p + "/level", "level outside 1.." + std::to_string(max));
                if (!it->is_object() || IntMember(*it, "id", -1) != id) Fault(file, p + "/id", "differs from its key");
            }
        };
        owned(guns, *data.staticGunData, "gun");
        owned(grenades, *data.staticGrenadeData, "grenade");
        owned(melee, *data.staticMeleeWeaponData, "melee weapon");
        owned(devaz, *data.staticDevazData, "soldier");
        if (auto doc = Doc(boosters)) {
            std::string file = FileOf(boosters);
            // The test for an object sits in the loop condition because it.key() would throw for
            // an array. "None" is refused by name although it is a member of the enum, in line
            // with the booster table, where it is a fault too.
            for (auto it = doc->begin(); doc->is_object() && it != doc->end(); ++it)
                if (!ParseEnum<BoosterType>(it.key()) || it.key() == "None")
                    Fault(file, JsonPointerAppend("", it.key()), "unknown booster");
        }
    }

    void NewPlayerRest() {
        const char* skillsPath = SV::PATH_JSON_NEW_PLAYER_DEVAZ_SKILL_DATA;
        if (auto doc = Doc(skillsPath)) {
            std::string file = FileOf(skillsPath);
            // find gives end() for a document that is no object, so this one test covers both a
            // wrong document and a missing soldier.
            auto soldier = doc->find("0");
            if (soldier == doc->end() || !soldier->is_object()) {
                Fault(file, "", "no skills for soldier 0");
            } else {
                // Goes from the static table to the document: a skill added to the tree must also
                // be listed for new players. Entries the tree doesn't know aren't reported.
                for (const auto& s : *data.staticDevazSkillData)
                    if (!soldier->contains(std::to_string(s.id)))
                        Fault(file, "/0", "skill " + std::to_string(s.id) + " not listed");
            }
        }
        if (auto doc = Doc(SV::PATH_JSON_NEW_PLAYER_DAILY_QUEST_DATA)) {
            std::string file = FileOf(SV::PATH_JSON_NEW_PLAYER_DAILY_QUEST_DATA);
            for (size_t i = 0; doc->is_array() && i < doc->size(); ++i) {
                const Json& q = (*doc)[i];
                // The order matters: on a const value, operator[] with a key that isn't there is
                // undefined, so contains has to come first.
                if (!q.is_object() || !q.contains("type") || !q["type"].is_number_integer() ||
                    !IsDefined<DailyQuestType>(IntMember(q, "type", -1)))
                    Fault(file, JsonPointerAppend("", i) + "/type", "unknown daily quest type");
            }
        }
        // These documents are only loaded, so a missing or unreadable one is reported, but their
        // contents aren't compared with anything. The result of Doc is dropped, since the fault is
        // recorded inside it.
        for (const char* path :
             {SV::PATH_JSON_NEW_PLAYER_PROFILE, SV::PATH_JSON_NEW_PLAYER_RESOURCES_DATA,
              SV::PATH_JSON_NEW_PLAYER_CAMPAIGN_STAGE_PROGRESS_DATA,
              SV::PATH_JSON_NEW_PLAYER_CAMPAIGN_REWARD_PROGRESS_DATA, SV::PATH_JSON_NEW_PLAYER_SELECTING_BOOSTER,
              SV::PATH_JSON_NEW_PLAYER_ACHIEVEMENT_DATA, SV::PATH_JSON_NEW_PLAYER_TUTORIAL_DATA,
              "JSON/TMP/max_campaign_progress", "JSON/TMP/max_campaign_reward_progress", "JSON/TMP/max_resources_data"})
            Doc(path);
    }
};

}  // namespace

std::vector<std::string> ContentChecker::Run() {
    // Both caches are emptied so that the checks load the content anew and don't judge what an
    // earlier load in the same process left behind.
    StatsAssets::ClearCache();
    engine::Resources::ClearCache();
    Check check;
    check.Run();
    // Stages are built from the game's own static data.
    engine::JsonError error;
    // The Check filled a GameData of its own, so the shared instance still has to be loaded before
    // ContentLoads::Run. If that fails, the faults so far are returned without the new error: the
    // Check has been through the same loader and records its failure.
    if (!StaticDataLoader::LoadStaticData(GameData::Instance(), &error)) return check.faults;
    auto loads = ContentLoads::Run();
    // Appended at the end, so faults in the tables come before those found by loading, which may
    // follow from them.
    check.faults.insert(check.faults.end(), loads.begin(), loads.end());
    return check.faults;
}

}  // namespace game
