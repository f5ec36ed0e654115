/*
 * Gathers the game's fixed values and a few small helpers as static members of one struct, so no
 * instance is needed. Nearly everything is a compile-time constant; the layer numbers and the
 * store address are found at run time and held in the source file, which is why they are read
 * through functions. The layer accessors run Init themselves when it has not run yet. Many path
 * constants are only part of a resource name: a folder still needs a file name appended, and a
 * format still needs its level filled in.
 */
#pragma once
// The shared constants of the game: ids, tags, layers, scene names, prices, resource paths,
// quest description keys, sound names and shared waits. Texts are `const char*` so they pass
// to every engine call; compare them with std::string / std::string_view, never as pointers.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "foundation/GameEnums.h"

namespace game {

// A calendar day; the date service turns it into its own date type.
struct CalendarDay {
    // The defaults form a real date, 1 January of year 1, so an unset day can still be converted.
    // Month and day count from 1, and the fields are stored as given, without a range check.
    int year = 1;
    int month = 1;
    int day = 1;
    // Compares year, month and day; != follows from it in C++20. No ordering is declared, so
    // "earlier than" has to be asked of the date service's type.
    constexpr bool operator==(const CalendarDay&) const = default;
};

// Static constexpr members are implicitly inline, so none of them needs a definition in the source
// file. Their values are compiled into the code that uses them: after a change, everything that
// includes this header has to be rebuilt.
struct StaticValue {
    // Registers the layer names and tags with the engine and looks the layer numbers up.
    // Idempotent; the layer accessors call it on first use. Call again after the engine's
    // layer table was reset (tests).
    static void Init();

    // Input.
    static constexpr const char* JOYSTICK_HORIZONTAL = "Horizontal";
    static constexpr const char* JOYSTICK_VERTICAL = "Vertical";
    static constexpr float HORIZONTAL_VALUE_CHANGE = 0.25f;
    static constexpr float VERTICAL_VALUE_CHANGE = 0.25f;

    // Physics layers, numbered by the engine's layer table.
    static constexpr int LAYER_DEFAULT = 0;
    // Init registers these texts and keeps the numbers it gets back. Only the text is fixed here,
    // so code that needs a layer number calls the matching accessor below and never writes the
    // number down.
    static constexpr const char* LAYER_NAME_OBSTACLE = "Obstacle";
    static constexpr const char* LAYER_NAME_GROUND = "Ground";
    static constexpr const char* LAYER_NAME_BODY_ENEMY = "Body Enemy";
    static constexpr const char* LAYER_NAME_FOOT_ENEMY = "Foot Enemy";
    static constexpr const char* LAYER_NAME_VEHICLE_ENEMY = "Vehicle Enemy";
    static constexpr const char* LAYER_NAME_BULLET_DEVAZ = "Bullet Devaz";
    static constexpr const char* LAYER_NAME_BULLET_ENEMY = "Bullet Enemy";
    // Pickups: they rest on the ground and walls and pass through units.
    static constexpr const char* LAYER_NAME_ITEM = "Item";
    // Functions, because the number exists only once the engine has registered the name. They
    // therefore cannot serve as case labels or array sizes, unlike LAYER_DEFAULT. The first call
    // may run Init; later calls only test a flag and read the table.
    static int LAYER_OBSTACLE();
    static int LAYER_GROUND();
    static int LAYER_BODY_ENEMY();
    static int LAYER_FOOT_ENEMY();
    static int LAYER_VEHICLE_ENEMY();
    static int LAYER_BULLET_DEVAZ();
    static int LAYER_BULLET_ENEMY();
    static int LAYER_ITEM();

    // Tags.
    static constexpr const char* TAG_NONE = "Untagged";
    static constexpr const char* TAG_MAP = "Map";
    static constexpr const char* TAG_PLAYER = "Player";
    static constexpr const char* TAG_ENEMY = "Enemy";
    static constexpr const char* TAG_DESTRUCTIBLE_OBSTACLE = "Destructible Obstacle";
    // The same text as LAYER_NAME_BULLET_DEVAZ, and likewise for the enemy bullet below, but tags
    // and layers are registered in separate tables. Setting one on an object is no substitute for
    // the other.
    static constexpr const char* TAG_BULLET_DEVAZ = "Bullet Devaz";
    static constexpr const char* TAG_BULLET_ENEMY = "Bullet Enemy";
    static constexpr const char* TAG_FINISH = "Finish";
    static constexpr const char* TAG_ENEMY_BODY_PART = "Enemy Body Part";
    static constexpr const char* TAG_GETOUT_VEHICLE = "Get out Vehicle";
    static constexpr const char* TAG_GROUND_UPSTAIRS = "Ground Upstairs";  // upper floors falling bombs pass

    // Scenes and maps.
    static constexpr const char* SCENE_LOGIN_SCREEN = "loginscreen";
    static constexpr const char* SCENE_ROOT = "Root";
    // "Login" and "loginscreen" are different names, not two spellings of one scene; take care
    // which constant is passed.
    static constexpr const char* SCENE_LOGIN = "Login";
    static constexpr const char* SCENE_LOADING = "Loading";
    static constexpr const char* SCENE_MENU = "Menu";
    static constexpr const char* SCENE_GAME_PLAY = "GamePlay";
    static constexpr const char* NAME_MAP_1_DESERT = "STORM DESERT";
    // Texts for display, not identifiers: MapDisplayName gives "MUTANT LAB" for Map_2_Lab, while
    // the enum's own name stays as it is. Changing the wording here does not touch stored map
    // numbers.
    static constexpr const char* NAME_MAP_2_LAB = "MUTANT LAB";
    static constexpr const char* NAME_MAP_3_JUNGLE = "SILENT JUNGLE";
    // Display name of a map; empty for a value that names no map.
    static const char* MapDisplayName(MapType map);

    // Characters and bosses.
    static constexpr int DEVAZ_ID_JOHN = 0;
    // The boss ids repeat the numbers of BossType, and no code here ties the two together, so a
    // new boss has to be entered in both with the same number. SurvivalEnemy repeats them too,
    // except 1003, the submarine, which it does not have. Its plain Monkey is 8, not the boss
    // 1005.
    static constexpr int ID_BOSS_MEGATRON = 1000;
    static constexpr int ID_BOSS_MEGATANK = 1001;
    static constexpr int ID_BOSS_VENOM = 1002;
    static constexpr int ID_BOSS_SUBMARINE = 1003;
    static constexpr int ID_BOSS_PROFESSOR = 1004;
    static constexpr int ID_BOSS_MONKEY = 1005;

    // Weapons: normal guns from 0, special guns from 100, grenades from 500, melee from 600.
    static constexpr int GUN_ID_UZI = 0;
    // Ids count up within each weapon group, and the gap before the next group leaves room for
    // more: normal guns use 0 to 8 so far, special guns 100 to 108. Note that 0 is a real gun, so
    // it cannot stand for "no weapon".
    static constexpr int GUN_ID_M4 = 1;
    static constexpr int GUN_ID_SCAR_H = 2;
    static constexpr int GUN_ID_AWP = 3;
    static constexpr int GUN_ID_SHOTGUN = 4;
    static constexpr int GUN_ID_P100 = 5;
    static constexpr int GUN_ID_BULLPUP = 6;
    static constexpr int GUN_ID_SNIPER_RIFLE = 7;
    static constexpr int GUN_ID_TESLA_MINI = 8;
    // Never cast another enum to a gun id. The spread gun is 100 here, but RewardType::GunSpread
    // is 101, which here means the rocket chaser, and ItemDropType::GunSpread is 3. A conversion
    // has to go member by member.
    static constexpr int GUN_ID_SPREAD = 100;
    static constexpr int GUN_ID_ROCKET_CHASER = 101;
    static constexpr int GUN_ID_FAMAS = 102;
    static constexpr int GUN_ID_LASER = 103;
    static constexpr int GUN_ID_SPLIT = 104;
    static constexpr int GUN_ID_FIRE_BALL = 105;
    static constexpr int GUN_ID_TESLA = 106;
    static constexpr int GUN_ID_KAME_POWER = 107;
    static constexpr int GUN_ID_FLAME = 108;
    // Grenades differ from their reward numbers as well: F1 is 500 here and 200 in RewardType. The
    // same goes for the pan, 601 here and 250 there.
    static constexpr int GRENADE_ID_F1 = 500;
    static constexpr int GRENADE_ID_TET_HOLIDAY = 501;
    // The last digit follows MeleeWeaponType: Knife 0, Pan 1 and Guitar 2 correspond to 600, 601
    // and 602. Keep that order if a weapon is added to either list.
    static constexpr int MELEE_WEAPON_ID_KNIFE = 600;
    static constexpr int MELEE_WEAPON_ID_PAN = 601;
    static constexpr int MELEE_WEAPON_ID_GUITAR = 602;

    // Enemy levels.
    static constexpr int LEVEL_INCREASE_MODE_HARD = 2;
    // Both increases are counted from the stage's base level, not from each other: a base of 5
    // becomes 7 on Hard and 12 on Crazy, not 14.
    static constexpr int LEVEL_INCREASE_MODE_CRAZY = 7;
    // The highest level EnemyLevel can return. If it is raised, data looked up by enemy level must
    // have entries for the new levels, since the clamp will let them through.
    static constexpr int MAX_LEVEL_ENEMY = 20;
    // The stage's base level (1 when the stage has no entry) raised by the difficulty and
    // kept within 1..MAX_LEVEL_ENEMY.
    static constexpr int EnemyLevel(std::optional<int> baseLevel, Difficulty difficulty) {
        // A stage without an entry is treated as level 1 and still gets the increase, so on Crazy
        // it gives 1 + 7 = 8.
        int level = baseLevel.value_or(1);
        if (difficulty == Difficulty::Hard) level += LEVEL_INCREASE_MODE_HARD;
        if (difficulty == Difficulty::Crazy) level += LEVEL_INCREASE_MODE_CRAZY;
        // The limits are applied after the increase. A base of 15 on Crazy reaches 22 and is cut
        // to 20; a base of -1 on Hard gives 1, where limiting first would have given 3.
        return level < 1 ? 1 : (level > MAX_LEVEL_ENEMY ? MAX_LEVEL_ENEMY : level);
    }

    // Prices, rewards and limits.
    static constexpr int COST_REVIVE_BY_GEM = 30;
    static constexpr int COST_GEM_PER_POINT_RESET = 30;
    static constexpr int SHARE_FACEBOOK_GEM_REWARD = 5;
    // A number of times, not an amount of gems. Multiplied by the reward above it, it sets the
    // most a player can collect where the limit is applied: 5 x 5 = 25 gems for sharing, and 10 x
    // 5 = 50 for the adverts below.
    static constexpr int SHARE_FACEBOOK_LIMIT_TIMES = 5;
    static constexpr int VIEW_INTERSTITIAL_GEM_REWARD = 5;
    static constexpr int VIEW_INTERSTITIAL_LIMIT_REWARD_TIMES = 10;
    static constexpr int TOURNAMENT_FREE_ENTRANCE = 2;
    // These figures belong together: 2 free entries plus the three priced ones, the 3rd, 4th and
    // 5th, make the maximum of 5. Raising the maximum calls for a further price, and changing the
    // free count shifts which entries need one.
    static constexpr int TOURNAMENT_MAX_ENTRANCE = 5;
    static constexpr int COST_ENTRANCE_TOURNAMENT_3RD = 75;
    static constexpr int COST_ENTRANCE_TOURNAMENT_4TH = 150;
    static constexpr int COST_ENTRANCE_TOURNAMENT_5TH = 300;
    // Unlike COST_REVIVE_BY_GEM, these names carry no currency. Check which balance the caller
    // charges before comparing 5000 for grenades with 20 or 40 for the other items.
    static constexpr int COST_SUPPORT_ITEM_HP = 40;
    static constexpr int COST_SUPPORT_ITEM_BOMB = 20;
    static constexpr int COST_SUPPORT_ITEM_BOOSTER = 20;
    static constexpr int COST_SUPPORT_ITEM_GRENADE = 5000;
    static constexpr int SUPPORT_ITEM_GRENADE_INCREASE = 10;

    // Resource folders of templates, previews and images.
    static constexpr const char* PATH_DEVAZ = "Devaz/";
    // Constants ending in a slash are folders, and the resource name is appended directly:
    // PATH_GUN + "x" is "Gun/x". Adding another slash would change the path.
    static constexpr const char* PATH_MAP = "Map/";
    static constexpr const char* PATH_GUN = "Gun/";
    static constexpr const char* PATH_GRENADE = "Grenade/";
    static constexpr const char* PATH_MELEE_WEAPON = "Melee Weapon/";
    static constexpr const char* PATH_GUN_PREVIEW = "Gun Preview/";
    static constexpr const char* PATH_GRENADE_PREVIEW = "Grenade Preview/";
    static constexpr const char* PATH_MELEE_WEAPON_PREVIEW = "Melee Weapon Preview/";
    // These two are complete resource names without a closing slash; nothing is to be appended to
    // them.
    static constexpr const char* PATH_TRIGGER_POINT_BOMBER = "Objects/trigger_point_bomber";
    static constexpr const char* PATH_TRIGGER_POINT_HELICOPTER = "Objects/trigger_point_helicopter";
    // The images live under their own root, so "Sprites/Gun/", "Gun/" and "Gun Preview/" are three
    // separate folders for the same weapon group.
    static constexpr const char* PATH_SPRITE_GUN = "Sprites/Gun/";
    static constexpr const char* PATH_SPRITE_GRENADE = "Sprites/Grenade/";
    static constexpr const char* PATH_SPRITE_MELEE_WEAPON = "Sprites/Melee Weapon/";
    static constexpr const char* PATH_SPRITE_ENEMY_ICON = "Sprites/Enemy Icon/";
    static constexpr const char* PATH_SPRITE_SKILL_LOCK = "Sprites/Skill Lock/";
    static constexpr const char* PATH_SPRITE_SKILL_UNLOCK = "Sprites/Skill Unlock/";
    static constexpr const char* PATH_SPRITE_RANK_ICON = "Sprites/Rank Icon/";
    static constexpr const char* PATH_SPRITE_TOURNAMENT_RANK_ICON = "Sprites/Tournament Rank Icon/";

    // JSON text resources.
    static constexpr const char* PATH_JSON_STAGE_QUEST_DESCRIPTION = "JSON/Mix/stage_quest_description";
    // Names are given without a file extension. Spaces and capitals are part of the path and have
    // to match the resource exactly.
    static constexpr const char* PATH_JSON_RANK_NAME = "JSON/Mix/rank_name";
    static constexpr const char* PATH_JSON_TIPS = "JSON/Mix/tips";
    static constexpr const char* PATH_JSON_EXCHANGE_WEAPON_TO_GEM = "JSON/Mix/weapon_exchange_to_gem";
    static constexpr const char* PATH_JSON_CAMPAIGN_STAGE_LEVEL_DATA = "JSON/Mix/campaign_stage_level_data";
    // The one folder among the JSON paths; the rest name a single resource.
    static constexpr const char* PATH_JSON_MAP_ENEMY_DATA = "JSON/Map Enemy Data/";
    static constexpr const char* PATH_JSON_STATIC_TOURNAMENT_RANK_DATA = "JSON/Tournament Data/tournament_rank_data";
    static constexpr const char* PATH_JSON_SURVIVAL_UNIT_SCORE_DATA =
        "JSON/Tournament Data/tournament_survival_unit_score_data";
    static constexpr const char* PATH_JSON_TOURNAMENT_TOP_RANK_REWARD =
        "JSON/Tournament Data/tournament_top_rank_reward_data";
    static constexpr const char* PATH_JSON_STATIC_RECOMMEND_GUN_DATA = "JSON/Static Data/static_recommend_gun_data";
    static constexpr const char* PATH_JSON_STATIC_GUN_DATA = "JSON/Static Data/static_gun_data";
    static constexpr const char* PATH_JSON_STATIC_GRENADE_DATA = "JSON/Static Data/static_grenade_data";
    static constexpr const char* PATH_JSON_STATIC_MELEE_WEAPON_DATA = "JSON/Static Data/static_melee_weapon_data";
    static constexpr const char* PATH_JSON_STATIC_DEVAZ_DATA = "JSON/Static Data/static_devaz_data";
    static constexpr const char* PATH_JSON_STATIC_DEVAZ_SKILL_DATA = "JSON/Static Data/static_devaz_skill_data";
    static constexpr const char* PATH_JSON_STATIC_CAMPAIGN_STAGE_DATA = "JSON/Static Data/static_campaign_stage_data";
    static constexpr const char* PATH_JSON_STATIC_CAMPAIGN_BOX_REWARD_DATA =
        "JSON/Static Data/static_campaign_box_reward_data";
    static constexpr const char* PATH_JSON_STATIC_BOOSTER_DATA = "JSON/Static Data/static_booster_data";
    static constexpr const char* PATH_JSON_STATIC_DAILY_QUEST_DATA = "JSON/Static Data/static_daily_quest_data";
    static constexpr const char* PATH_JSON_STATIC_ACHIEVEMENT_DATA = "JSON/Static Data/static_achievement_data";
    static constexpr const char* PATH_JSON_STATIC_RANK_DATA = "JSON/Static Data/static_rank_data";
    static constexpr const char* PATH_JSON_STATIC_FREE_GIFT_DATA = "JSON/Static Data/static_free_gift_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_PROFILE = "JSON/New Player Data/new_player_profile";
    static constexpr const char* PATH_JSON_NEW_PLAYER_CAMPAIGN_PROGRESS_DATA =
        "JSON/New Player Data/new_player_campaign_progress_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_CAMPAIGN_STAGE_PROGRESS_DATA =
        "JSON/New Player Data/new_player_campaign_stage_progress_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_CAMPAIGN_REWARD_PROGRESS_DATA =
        "JSON/New Player Data/new_player_campaign_reward_progress_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_GRENADE_DATA = "JSON/New Player Data/new_player_grenades_data";
    // Several subjects have a record in both "Static Data" and "New Player Data", such as
    // static_gun_data and new_player_gun_data. The constants differ only by STATIC or NEW_PLAYER
    // and have the same type, so the compiler will not notice a mix-up.
    static constexpr const char* PATH_JSON_NEW_PLAYER_GUN_DATA = "JSON/New Player Data/new_player_gun_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_DEVAZ_DATA = "JSON/New Player Data/new_player_devaz_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_DEVAZ_SKILL_DATA =
        "JSON/New Player Data/new_player_devaz_skill_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_RESOURCES_DATA = "JSON/New Player Data/new_player_resources_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_MELEE_WEAPON_DATA =
        "JSON/New Player Data/new_player_melee_weapon_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_BOOSTER_DATA = "JSON/New Player Data/new_player_booster_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_SELECTING_BOOSTER =
        "JSON/New Player Data/new_player_selecting_booster";
    static constexpr const char* PATH_JSON_NEW_PLAYER_DAILY_QUEST_DATA =
        "JSON/New Player Data/new_player_daily_quest_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_ACHIEVEMENT_DATA =
        "JSON/New Player Data/new_player_achievement_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_TUTORIAL_DATA = "JSON/New Player Data/new_player_tutorial_data";

    // Per-level stats records: "{0}" is the level; for the character "{0}" is its id and
    // "{1}" the level. Fill them with FormatPath. An enemy's is in its template ("statsPath").
    static constexpr const char* FORMAT_PATH_BASE_STATS_DEVAZ = "Scriptable Object/Devaz/{0}/devaz_{0}_lv{1}";
    // Takes the one-number FormatPath: level 3 gives "Scriptable Object/Gun/Uzi/gun_uzi_lv3". The
    // level is written without leading zeros in the placeholder's position.
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_UZI = "Scriptable Object/Gun/Uzi/gun_uzi_lv{0}";
    // Folder and file spellings follow no common pattern: folder M4CQB holds gun_M4, ScarH holds
    // gun_scar_H, and the shotgun's file has no gun_ prefix. A path therefore cannot be built from
    // the weapon's name; a new weapon needs its own constant.
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_M4 = "Scriptable Object/Gun/M4CQB/gun_M4_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_SCAR_H = "Scriptable Object/Gun/ScarH/gun_scar_H_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_AWP = "Scriptable Object/Gun/AWP/gun_awp_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_SHOTGUN = "Scriptable Object/Gun/Shotgun/shotgun_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_P100 = "Scriptable Object/Gun/P100/gun_p100_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_BULLPUP = "Scriptable Object/Gun/Bullpup/gun_bullpup_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_SNIPER_RIFLE =
        "Scriptable Object/Gun/Sniper Rifle/gun_sniper_rifle_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_TESLA_MINI =
        "Scriptable Object/Gun/Tesla Mini/gun_tesla_mini_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_SPREAD = "Scriptable Object/Gun/Spread/gun_spread_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_ROCKET_CHASER =
        "Scriptable Object/Gun/Rocket Chaser/gun_rocket_chaser_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_FAMAS = "Scriptable Object/Gun/Famas/gun_famas_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_LASER = "Scriptable Object/Gun/Laser/gun_laser_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_SPLIT = "Scriptable Object/Gun/Split/gun_split_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_FIRE_BALL =
        "Scriptable Object/Gun/Fire Ball/gun_fire_ball_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_TESLA = "Scriptable Object/Gun/Tesla/gun_tesla_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_KAME_POWER =
        "Scriptable Object/Gun/Kame Power/gun_kame_power_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_FLAME = "Scriptable Object/Gun/Flame/gun_flame_lv{0}";
    // Grenades and melee weapons follow the same scheme as the guns, with the level as the only
    // placeholder.
    static constexpr const char* FORMAT_PATH_BASE_STATS_GRENADE =
        "Scriptable Object/Grenade/Grenade Base/grenade_base_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GRENADE_TET =
        "Scriptable Object/Grenade/Grenade Tet/grenade_Tet_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_KNIFE = "Scriptable Object/Melee Weapon/Knife/knife_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_PAN = "Scriptable Object/Melee Weapon/Pan/pan_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUITAR = "Scriptable Object/Melee Weapon/Guitar/guitar_lv{0}";
    // "{0}" and "{1}" filled with the numbers ("lv{0}" with 3 -> "lv3").
    static std::string FormatPath(std::string_view format, int arg0);
    // The id comes first and the level second; both are int, so swapped arguments still compile.
    // With the character format, 0 and 5 give "Scriptable Object/Devaz/0/devaz_0_lv5", the id
    // being used twice.
    static std::string FormatPath(std::string_view format, int arg0, int arg1);

    // Keys of the stage quest description table, in the table's order.
    static constexpr const char* KEY_DESCRIPTION_QUEST_FINISH_STAGE = "finish_stage";
    static constexpr const char* KEY_DESCRIPTION_QUEST_FINISH_STAGE_IN_TIME = "finish_stage_in_time";
    static constexpr const char* KEY_DESCRIPTION_QUEST_FINISH_STAGE_WITHOUT_REVIVE = "finish_stage_without_revive";
    static constexpr const char* KEY_DESCRIPTION_QUEST_COMBO_KILL = "combo_kill";
    static constexpr const char* KEY_DESCRIPTION_QUEST_COMBO_KILL_BY_SPECIAL_GUN = "combo_kill_by_special_gun";
    // Stage quests are identified by text. Daily quests and achievements of similar name are enum
    // members with numbers of their own: KILL_ENEMY_BY_GRENADE is 7 in DailyQuestType and 12 in
    // AchievementType. None of these can be exchanged for another.
    static constexpr const char* KEY_DESCRIPTION_QUEST_KILL_ENEMY_BY_GRENADE = "kill_enemy_by_grenade";
    static constexpr const char* KEY_DESCRIPTION_QUEST_KILL_ENEMY_BY_KNIFE = "kill_enemy_by_knife";
    static constexpr const char* KEY_DESCRIPTION_QUEST_KILL_ENEMY_BY_SPECIAL_GUN = "kill_enemy_by_special_gun";
    static constexpr const char* KEY_DESCRIPTION_QUEST_KILL_FINAL_BOSS = "kill_final_boss";
    static constexpr const char* KEY_DESCRIPTION_QUEST_KILL_FINAL_BOSS_IN_TIME = "kill_final_boss_in_time";
    static constexpr const char* KEY_DESCRIPTION_QUEST_KILL_TANK_BY_GRENADE = "kill_tank_by_grenade";
    static constexpr const char* KEY_DESCRIPTION_QUEST_REMAINING_HP = "remaining_hp";
    static constexpr const char* KEY_DESCRIPTION_QUEST_BOAT_NOT_HIT_OBSTACLE = "boat_not_hit_obstacle";
    static constexpr const char* KEY_DESCRIPTION_QUEST_USE_BOOSTER_DAMAGE = "use_booster_damage";
    static constexpr const char* KEY_DESCRIPTION_QUEST_USE_GRENADES = "use_grenades";
    static constexpr const char* KEY_DESCRIPTION_KILL_BOSS_MONKEY_BY_GRENADE = "kill_boss_monkey_by_grenade";
    // Indexes run from 0 to 15 in table order, so inserting a key in the middle shifts those after
    // it. The size is written out: a 17th entry fails to compile until the 16 is raised, while a
    // size larger than the list would leave null pointers at the end. The last key belongs here
    // even though its constant lacks QUEST in its name.
    static constexpr std::array<const char*, 16> QUEST_DESCRIPTION_KEYS = {
        KEY_DESCRIPTION_QUEST_FINISH_STAGE,
        KEY_DESCRIPTION_QUEST_FINISH_STAGE_IN_TIME,
        KEY_DESCRIPTION_QUEST_FINISH_STAGE_WITHOUT_REVIVE,
        KEY_DESCRIPTION_QUEST_COMBO_KILL,
        KEY_DESCRIPTION_QUEST_COMBO_KILL_BY_SPECIAL_GUN,
        KEY_DESCRIPTION_QUEST_KILL_ENEMY_BY_GRENADE,
        KEY_DESCRIPTION_QUEST_KILL_ENEMY_BY_KNIFE,
        KEY_DESCRIPTION_QUEST_KILL_ENEMY_BY_SPECIAL_GUN,
        KEY_DESCRIPTION_QUEST_KILL_FINAL_BOSS,
        KEY_DESCRIPTION_QUEST_KILL_FINAL_BOSS_IN_TIME,
        KEY_DESCRIPTION_QUEST_KILL_TANK_BY_GRENADE,
        KEY_DESCRIPTION_QUEST_REMAINING_HP,
        KEY_DESCRIPTION_QUEST_BOAT_NOT_HIT_OBSTACLE,
        KEY_DESCRIPTION_QUEST_USE_BOOSTER_DAMAGE,
        KEY_DESCRIPTION_QUEST_USE_GRENADES,
        KEY_DESCRIPTION_KILL_BOSS_MONKEY_BY_GRENADE,
    };

    // Music.
    static constexpr const char* SOUND_MUSIC_MENU = "music_menu";
    // One track for each MapType member, numbered alike: Map_1_Desert is 1 and so on. A new map
    // needs a new constant here as well as a case in MapDisplayName.
    static constexpr const char* SOUND_MUSIC_MAP_1 = "music_map_1";
    static constexpr const char* SOUND_MUSIC_MAP_2 = "music_map_2";
    static constexpr const char* SOUND_MUSIC_MAP_3 = "music_map_3";
    static constexpr const char* SOUND_MUSIC_SURVIVAL = "music_survival";
    static constexpr const char* SOUND_MUSIC_BOSS = "music_boss";
    static constexpr const char* SOUND_MUSIC_WIN = "music_win";
    static constexpr const char* SOUND_MUSIC_LOSE = "music_lose";
    // Effects.
    static constexpr const char* SOUND_SFX_CARTOUCHE = "sfx_cartouche";
    static constexpr const char* SOUND_SFX_EXPLOSIVE = "sfx_explosive";
    static constexpr const char* SOUND_SFX_THROW_GRENADE = "sfx_throw_grenade";
    static constexpr const char* SOUND_SFX_MILITARY_ALARM = "sfx_military_alarm";
    static constexpr const char* SOUND_SFX_WARNING = "sfx_warning";
    static constexpr const char* SOUND_SFX_DOOR_OPEN = "sfx_door_open";
    static constexpr const char* SOUND_SFX_DOOR_CLOSE = "sfx_door_close";
    static constexpr const char* SOUND_SFX_TRIGGER_WATER = "sfx_trigger_water";
    static constexpr const char* SOUND_SFX_PLANE_MOVE = "sfx_plane_move";
    static constexpr const char* SOUND_SFX_VOICE_VICTORY = "sfx_voice_victory";
    static constexpr const char* SOUND_SFX_VOICE_GAME_OVER = "sfx_voice_game_over";
    static constexpr const char* SOUND_SFX_TEXT_TYPING = "sfx_text_typing";
    static constexpr const char* SOUND_SFX_GET_REWARD = "sfx_get_reward";
    static constexpr const char* SOUND_SFX_PURCHASE_SUCCESS = "sfx_purchase_success";
    static constexpr const char* SOUND_SFX_SHOW_DIALOG = "sfx_show_dialog";
    static constexpr const char* SOUND_SFX_UPGRADE_SUCCESS = "sfx_upgrade_success";
    static constexpr const char* SOUND_SFX_SHOW_DAILY_GIFT = "sfx_show_daily_gift";
    static constexpr const char* SOUND_SFX_EQUIP_WEAPON = "sfx_equip_weapon";
    static constexpr const char* SOUND_SFX_START_MISSION = "sfx_start_mission";
    // The text is what names the sound, and it does not always mirror the constant: ONE_STAR
    // stands for "sfx_get_1_star".
    static constexpr const char* SOUND_SFX_ONE_STAR = "sfx_get_1_star";
    static constexpr const char* SOUND_SFX_TWO_STAR = "sfx_get_2_star";
    static constexpr const char* SOUND_SFX_THREE_STAR = "sfx_get_3_star";
    static constexpr const char* SOUND_SFX_CRITICAL_HIT = "sfx_critical_hit";

    // Shared waits of timed sequences: co_await StaticValue::waitOneSec();
    static constexpr double WAIT_HALF_SEC = 0.5;
    // Durations are in seconds, as doubles.
    static constexpr double WAIT_ONE_SEC = 1.0;
    static constexpr double WAIT_TWO_SEC = 2.0;
    // Each call builds a new awaiter, so sequences running at the same time do not share one. The
    // result has to be awaited with co_await for the coroutine to pause on it.
    static engine::WaitAwaiter waitHalfSec() { return engine::Wait(WAIT_HALF_SEC); }
    static engine::WaitAwaiter waitOneSec() { return engine::Wait(WAIT_ONE_SEC); }
    static engine::WaitAwaiter waitTwoSec() { return engine::Wait(WAIT_TWO_SEC); }

    // Prices the player cannot pay.
    static constexpr engine::Color colorNotEnoughMoney{0.96f, 0.18f, 0.38f, 1.0f};
    // The byte form of the colour above, written by hand and only close to it: 0.96 x 255 is 244.8
    // against 245, and 0.38 x 255 is 96.9 against 98. Neither is computed from the other, so
    // change both together.
    static constexpr engine::Color32 color32NotEnoughMoney{245, 45, 98, 255};

    // Default of the date entries of the stored profile.
    static constexpr CalendarDay defaultDate{1991, 11, 9};

    // The game's page in the application store: a build setting. SetStoreUrl (from the
    // config) wins, then the environment variable RUSHFIRE_STORE_URL, then the default.
    static constexpr const char* DEFAULT_STORE_URL = "https://store.example.com/apps/rushfire";
    // The choice is made at the first call and kept, so a later change of the environment variable
    // has no effect. The reference is to one lasting string, whose content changes if SetStoreUrl
    // is called afterwards; copy it to keep the old value.
    static const std::string& storeUrl();
    // May be called before or after the first read; the latest call wins.
    static void SetStoreUrl(std::string url);
};

}  // namespace game
