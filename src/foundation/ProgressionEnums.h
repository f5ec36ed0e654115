#pragma once
// Enumerations of progression and economy: rewards, rank benefits, tournament leagues, daily
// quests and achievements. Stored by number in the profile and the data files.
#include "foundation/EnumTraits.h"

namespace game {

// Currencies below 50, boosters from 50, guns from 100, grenades from 200, melee from 250.
// The gun members have their own numbering, not the gun ids of StaticValue.
// clang-format off
#define REWARD_TYPE_MEMBERS(X) \
    X(Coin, 0) \
    X(Gem, 1) \
    X(Exp, 2) \
    X(Stamina, 3) \
    X(Medal, 4) \
    X(TournamentTicket, 5) \
    X(BoosterHp, 50) \
    X(BoosterDamage, 51) \
    X(BoosterCoinMagnet, 52) \
    X(BoosterSpeed, 53) \
    X(BoosterCritical, 54) \
    X(GunM4, 100) \
    X(GunSpread, 101) \
    X(GunScarH, 102) \
    X(GunBullpup, 103) \
    X(GunKamePower, 104) \
    X(GunSniperRifle, 105) \
    X(GunTeslaMini, 106) \
    X(GunLaser, 107) \
    X(GunFlame, 108) \
    X(GrenadeF1, 200) \
    X(GrenadeTet, 201) \
    X(MeleeWeaponPan, 250) \
    X(MeleeWeaponGuitar, 251)
// clang-format on
GAME_DEFINE_ENUM(RewardType, REWARD_TYPE_MEMBERS)

#define RANK_BENEFIT_TYPE_MEMBERS(X) X(MaxHpPackIngame, 0) X(BonusCoin, 1) X(BonusExp, 2)
GAME_DEFINE_ENUM(RankBenefitType, RANK_BENEFIT_TYPE_MEMBERS)

// 3 and 5 are reserved.
// clang-format off
#define WAY_TO_OBTAIN_MEMBERS(X) \
    X(Coin, 0) \
    X(Gem, 1) \
    X(Medal, 2) \
    X(DailyQuest, 4)
// clang-format on
GAME_DEFINE_ENUM(WayToObtain, WAY_TO_OBTAIN_MEMBERS)

// clang-format off
#define TOURNAMENT_RANK_MEMBERS(X) \
    X(Ducky, 0) \
    X(Bronze, 1) \
    X(Silver, 2) \
    X(Gold, 3) \
    X(Platinum, 4) \
    X(Diamond, 5) \
    X(Legend, 6)
// clang-format on
GAME_DEFINE_ENUM(TournamentRank, TOURNAMENT_RANK_MEMBERS)

// PLAY_TOURNAMENT is -1: never use it as an array index.
// clang-format off
#define DAILY_QUEST_TYPE_MEMBERS(X) \
    X(PLAY_TOURNAMENT, -1) \
    X(COMPLETE_ALL_QUEST, 0) \
    X(KILL_ENEMY, 1) \
    X(KILL_ENEMY_RIFLE, 2) \
    X(KILL_ENEMY_KNIFE, 3) \
    X(KILL_ENEMY_GRENADE, 4) \
    X(KILL_ENEMY_GENERAL, 5) \
    X(KILL_ENEMY_BY_MELEE_WEAPON, 6) \
    X(KILL_ENEMY_BY_GRENADE, 7) \
    X(SHARE_FACEBOOK, 8) \
    X(GET_FREE_COIN, 9) \
    X(VIEW_ADS_X2_REWARD, 10) \
    X(COMPLETE_STAGE, 11) \
    X(COMPLETE_STAGE_WITH_3_STARS, 12) \
    X(KILL_ENEMY_TANK, 13) \
    X(KILL_FINAL_BOSS, 14) \
    X(GET_CRITICAL_HIT, 15) \
    X(USE_BOOSTER_DAMAGE, 16) \
    X(USE_BOOSTER_SPEED, 17) \
    X(USE_BOOSTER_HP, 18) \
    X(USE_BOOSTER_CRITICAL, 19) \
    X(USE_BOOSTER_COIN_MAGNET, 20) \
    X(BUY_BOOSTER_DAMAGE, 21) \
    X(BUY_BOOSTER_SPEED, 22) \
    X(BUY_BOOSTER_HP, 23) \
    X(BUY_BOOSTER_CRITICAL, 24) \
    X(BUY_BOOSTER_COIN_MAGNET, 25) \
    X(BUY_AMMO, 26) \
    X(BUY_GRENADE, 27) \
    X(PASS_SURVIVAL_WAVE_5, 28) \
    X(USE_BOOSTER, 29)
// clang-format on
GAME_DEFINE_ENUM(DailyQuestType, DAILY_QUEST_TYPE_MEMBERS)

// Map-completion achievements exist for maps 1 and 2 only.
// clang-format off
#define ACHIEVEMENT_TYPE_MEMBERS(X) \
    X(KILL_ENEMY, 0) \
    X(KILL_ENEMY_HARD_MODE, 1) \
    X(KILL_ENEMY_CRAZY_MODE, 2) \
    X(KILL_ENEMY_AIR, 3) \
    X(KILL_ENEMY_TANK, 4) \
    X(KILL_ENEMY_BY_GUN_M4, 5) \
    X(KILL_ENEMY_BY_GUN_SCAR_H, 6) \
    X(KILL_ENEMY_BY_GUN_AWP, 7) \
    X(KILL_ENEMY_BY_GUN_FAMAS, 8) \
    X(KILL_ENEMY_BY_GUN_SPREAD, 9) \
    X(KILL_ENEMY_BY_GUN_LASER, 10) \
    X(                             KILL_ENEMY_BY_GUN_ROCKET_CHASER, 11) \
    X(KILL_ENEMY_BY_GRENADE, 12) \
    X(KILL_ENEMY_BY_MELEE_WEAPON, 13) \
    X(KILL_ENEMY_RIFLE, 14) \
    X(KILL_ENEMY_GENERAL, 15) \
    X(KILL_ENEMY_KNIFE, 16) \
    X(KILL_ENEMY_FIRE, 17) \
    X(KILL_ENEMY_GRENADE, 18) \
    X(KILL_ENEMY_SNIPER, 19) \
    X(KILL_3_ENEMIES_BY_GRENADE_AT_ONCE, 20) \
    X(                             PLAY_STAGE, 21) \
    X(WIN_STAGE, 22) \
    X(WIN_STAGE_WITHOUT_REVIVING, 23) \
    X(WIN_STAGE_HARD_MODE, 24) \
    X(WIN_STAGE_CRAZY_MODE, 25) \
    X(COMPLETE_ALL_DAILY_QUESTS, 26) \
    X(COMPLETE_MAP_1_NORMAL, 27) \
    X(                               COMPLETE_MAP_1_HARD, 28) \
    X(COMPLETE_MAP_1_CRAZY, 29) \
    X(COMPLETE_MAP_1_NORMAL_PERFECT, 30) \
    X(COMPLETE_MAP_1_HARD_PERFECT, 31) \
    X(COMPLETE_MAP_1_CRAZY_PERFECT, 32) \
    X(COMPLETE_MAP_2_NORMAL, 33) \
    X(COMPLETE_MAP_2_HARD, 34) \
    X(COMPLETE_MAP_2_CRAZY, 35) \
    X(COMPLETE_MAP_2_NORMAL_PERFECT, 36) \
    X(COMPLETE_MAP_2_HARD_PERFECT, 37) \
    X(COMPLETE_MAP_2_CRAZY_PERFECT, 38) \
    X(KILL_FINAL_BOSS, 39) \
    X(KILL_FINAL_BOSS_HARD_MODE, 40) \
    X(KILL_FINAL_BOSS_CRAZY_MODE, 41) \
    X(OWN_NORMAL_GUN, 42) \
    X(OWN_SPECIAL_GUN, 43) \
    X(RANK_REACH_LEVEL, 44) \
    X(USE_BOOSTER_DAMAGE, 45) \
    X(USE_BOOSTER_SPEED, 46) \
    X(USE_BOOSTER_CRITICAL, 47) \
    X(USE_BOOSTER_HP, 48) \
    X(USE_BOOSTER_COIN_MAGNET, 49) \
    X(VIEW_ADS_X2_REWARD, 50) \
    X(GET_FREE_COIN, 51)
// clang-format on
GAME_DEFINE_ENUM(AchievementType, ACHIEVEMENT_TYPE_MEMBERS)

}  // namespace game
