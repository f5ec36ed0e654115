#pragma once
// Enumerations of play: modes, maps, states, enemies, bosses, drops, effects, stats and
// weapons. The numbers are stored in the profile and the data files; never renumber.
#include "foundation/EnumTraits.h"

namespace game {

#define GAME_MODE_MEMBERS(X) X(Campaign, 0) X(Survival, 1)
GAME_DEFINE_ENUM(GameMode, GAME_MODE_MEMBERS)

// No member 0: a record holding 0 names no map.
#define MAP_TYPE_MEMBERS(X) X(Map_1_Desert, 1) X(Map_2_Lab, 2) X(Map_3_Jungle, 3)
GAME_DEFINE_ENUM(MapType, MAP_TYPE_MEMBERS)

#define DIFFICULTY_MEMBERS(X) X(Normal, 0) X(Hard, 1) X(Crazy, 2)
GAME_DEFINE_ENUM(Difficulty, DIFFICULTY_MEMBERS)

// clang-format off
#define PLAYER_STATE_MEMBERS(X) \
    X(Idle, 0) \
    X(Move, 1) \
    X(Crouch, 2) \
    X(Jump, 3) \
    X(Die, 4)
// clang-format on
GAME_DEFINE_ENUM(PlayerState, PLAYER_STATE_MEMBERS)

// clang-format off
#define ENEMY_STATE_MEMBERS(X) \
    X(None, 0) \
    X(Idle, 1) \
    X(Patrol, 2) \
    X(Attack, 3) \
    X(Die, 4)
// clang-format on
GAME_DEFINE_ENUM(EnemyState, ENEMY_STATE_MEMBERS)

#define CONTROLLER_TYPE_MEMBERS(X) X(Devaz, 0) X(Boat, 1)
GAME_DEFINE_ENUM(ControllerType, CONTROLLER_TYPE_MEMBERS)

// clang-format off
#define CAMERA_LOCK_DIRECTION_MEMBERS(X) \
    X(Left, 0) \
    X(Right, 1) \
    X(Up, 2) \
    X(Down, 3)
// clang-format on
GAME_DEFINE_ENUM(CameraLockDirection, CAMERA_LOCK_DIRECTION_MEMBERS)

#define MAP_TRIGGER_POINT_TYPE_MEMBERS(X) X(EnterZone, 0) X(LockZone, 1) X(LoadNextEnemyPack, 2)
GAME_DEFINE_ENUM(MapTriggerPointType, MAP_TRIGGER_POINT_TYPE_MEMBERS)

// clang-format off
#define WAYPOINT_ACTION_MEMBERS(X) \
    X(Move, 0) \
    X(Camp, 1) \
    X(Jump, 2) \
    X(Crouch, 3) \
    X(CrouchMoveForward, 4) \
    X(JumpForward, 5)
// clang-format on
GAME_DEFINE_ENUM(WaypointAction, WAYPOINT_ACTION_MEMBERS)

// Vehicles from 100, bosses from 1000 (equal to the boss ids); 6, 9 and 10 are unused.
// clang-format off
#define SURVIVAL_ENEMY_MEMBERS(X) \
    X(Rifle, 0) \
    X(General, 1) \
    X(Grenade, 2) \
    X(Knife, 3) \
    X(Sniper, 4) \
    X(Fire, 5) \
    X(Parachutist, 7) \
    X(Monkey, 8) \
    X(Bazooka, 11) \
    X(Helicopter, 100) \
    X(Bomber, 101) \
    X(Tank, 102) \
    X(TankCannon, 103) \
    X(BossMegatron, 1000) \
    X(BossMegatank, 1001) \
    X(BossVenom, 1002) \
    X(BossProfessor, 1004) \
    X(BossMonkey, 1005)
// clang-format on
GAME_DEFINE_ENUM(SurvivalEnemy, SURVIVAL_ENEMY_MEMBERS)

// clang-format off
#define BOSS_TYPE_MEMBERS(X) \
    X(None, 0) \
    X(Megatron, 1000) \
    X(Megatank, 1001) \
    X(Venom, 1002) \
    X(Submarine, 1003) \
    X(Professor, 1004) \
    X(Monkey, 1005)
// clang-format on
GAME_DEFINE_ENUM(BossType, BOSS_TYPE_MEMBERS)

// clang-format off
#define ITEM_DROP_TYPE_MEMBERS(X) \
    X(Health, 0) \
    X(Ammo, 1) \
    X(Coin, 2) \
    X(GunSpread, 3) \
    X(GunRocketChaser, 4) \
    X(GunFamas, 5) \
    X(GunLaser, 6) \
    X(GunSplit, 7) \
    X(GunFireBall, 8) \
    X(GunTesla, 9) \
    X(GunKamePower, 10) \
    X(GunFlame, 11)
// clang-format on
GAME_DEFINE_ENUM(ItemDropType, ITEM_DROP_TYPE_MEMBERS)

// clang-format off
#define EFFECT_OBJECT_NAME_MEMBERS(X) \
    X(None, 0) \
    X(BulletImpactNormal, 1) \
    X(BulletImpactExplodeSmall, 2) \
    X(BulletImpactExplodeMedium, 3) \
    X(ExplosionBomb, 4) \
    X(ExplosionGas, 5) \
    X(WoodBoxBroken, 6) \
    X(BulletImpactExplodeLarge, 7) \
    X(ExplosionC4, 8) \
    X(ExplosionMultiple, 9) \
    X(StoneRainExplosion, 10) \
    X(StoneBrokenSmall, 11) \
    X(StoneBrokenMedium, 12) \
    X(GroundSmoke, 13) \
    X(BulletImpactSplitGun, 14) \
    X(BulletImpactTeslaMini, 15)
// clang-format on
GAME_DEFINE_ENUM(EffectObjectName, EFFECT_OBJECT_NAME_MEMBERS)

// Units, weapons and stats.

// clang-format off
#define STATS_TYPE_MEMBERS(X) \
    X(Damage, 0) \
    X(Hp, 1) \
    X(MaxHp, 2) \
    X(MoveSpeed, 3) \
    X(AttackTimePerSecond, 4) \
    X(CriticalRate, 5) \
    X(CriticalDamageBonus, 6)
// clang-format on
GAME_DEFINE_ENUM(StatsType, STATS_TYPE_MEMBERS)

#define MODIFIER_TYPE_MEMBERS(X) X(AddPoint, 0) X(AddPercentBase, 1)
GAME_DEFINE_ENUM(ModifierType, MODIFIER_TYPE_MEMBERS)

#define EQUIPMENT_OPTION_ADJUST_MEMBERS(X) X(Percent, 0) X(Point, 1)
GAME_DEFINE_ENUM(EquipmentOptionAdjust, EQUIPMENT_OPTION_ADJUST_MEMBERS)

// clang-format off
#define DEBUFF_TYPE_MEMBERS(X) \
    X(None, 0) \
    X(Stun, 1) \
    X(Freeze, 2) \
    X(Knockback, 3) \
    X(Burn, 4) \
    X(Electric, 5) \
    X(TakeMoreDamageWhenHighHP, 6) \
    X(Reflect, 7)
// clang-format on
GAME_DEFINE_ENUM(DebuffType, DEBUFF_TYPE_MEMBERS)

// clang-format off
#define WEAPON_TYPE_MEMBERS(X) \
    X(None, 0) \
    X(NormalGun, 1) \
    X(SpecialGun, 2) \
    X(MeleeWeapon, 3) \
    X(Grenade, 4) \
    X(DropGun, 5)
// clang-format on
GAME_DEFINE_ENUM(WeaponType, WEAPON_TYPE_MEMBERS)

#define GUN_TYPE_MEMBERS(X) X(Pistol, 0) X(Rifle, 1)
GAME_DEFINE_ENUM(GunType, GUN_TYPE_MEMBERS)

#define MELEE_WEAPON_TYPE_MEMBERS(X) X(Knife, 0) X(Pan, 1) X(Guitar, 2)
GAME_DEFINE_ENUM(MeleeWeaponType, MELEE_WEAPON_TYPE_MEMBERS)

// clang-format off
#define WEAPON_STATS_GRADE_MEMBERS(X) \
    X(Grade_C, 0) \
    X(Grade_B, 1) \
    X(Grade_A, 2) \
    X(Grade_S, 3) \
    X(Grade_SS, 4)
// clang-format on
GAME_DEFINE_ENUM(WeaponStatsGrade, WEAPON_STATS_GRADE_MEMBERS)

// clang-format off
#define WEAPON_TAB_MEMBERS(X) \
    X(None, 0) \
    X(Rifle, 1) \
    X(Special, 2) \
    X(Grenade, 3) \
    X(MeleeWeapon, 4)
// clang-format on
GAME_DEFINE_ENUM(WeaponTab, WEAPON_TAB_MEMBERS)

#define SKILL_TYPE_MEMBERS(X) X(Passive, 0) X(Active, 1)
GAME_DEFINE_ENUM(SkillType, SKILL_TYPE_MEMBERS)

// The spelling of the type name is the one the data uses.
#define SKILL_CATERGORY_MEMBERS(X) X(Offense, 0) X(Defense, 1) X(Utility, 2)
GAME_DEFINE_ENUM(SkillCatergory, SKILL_CATERGORY_MEMBERS)

// None (-1) is "no booster": never use it as an array index.
// clang-format off
#define BOOSTER_TYPE_MEMBERS(X) \
    X(None, -1) \
    X(Hp, 0) \
    X(Grenade, 1) \
    X(Damage, 2) \
    X(CoinMagnet, 3) \
    X(Speed, 4) \
    X(Critical, 5)
// clang-format on
GAME_DEFINE_ENUM(BoosterType, BOOSTER_TYPE_MEMBERS)

}  // namespace game
