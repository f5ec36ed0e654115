/*
 * Expands one event table three times, into the enumeration, its name list and a compile-time map
 * from event to parameter type. The dispatcher's templates read that map to check listeners and to
 * choose the form of PostEvent, while its run-time code uses the number as a table index and the
 * name for log messages. A new event needs one row with an unused value below kEventIdSlots, and
 * that constant must grow when the value goes past the current end. Notes inside the rows have to
 * be block comments, because a line comment would run on through the backslash into the next row.
 */
#pragma once
// The bus's events and the one parameter type of each, fixed in a single table. Posting or
// listening with another type does not compile. `void` means the event carries nothing.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Math.h"
#include "foundation/EnumTraits.h"
#include "foundation/FrontEndEnums.h"
#include "foundation/GameEnums.h"
#include "foundation/ProgressionEnums.h"
#include "foundation/RecordTypes.h"

// X(name, value, parameter type). 76 and 77 are reserved.
#define GAME_EVENT_LIST(X)                                       \
    X(None, 0, void)                                             \
    X(ClickButtonJump, 1, void)                                  \
    X(ClickButtonShoot, 2, bool) /* held: true on press */       \
    X(ClickButtonThrowGrenade, 3, void)                          \
    X(ToggleAutoFire, 4, void)                                   \
    X(ToggleSwitchGun, 5, void)                                  \
    X(SelectBooster, 6, StaticBoosterData)                       \
    X(TimeOutComboKill, 7, void)                                 \
    X(GetItemDrop, 8, ItemDropData)                              \
    X(GetGunDrop, 9, int) /* special gun id */                   \
    X(OutOfAmmo, 10, void)                                       \
    X(PlayerDie, 11, void)                                       \
    X(ReviveByGem, 12, void)                                     \
    X(ReviveByAds, 13, void)                                     \
    X(UseGrenade, 14, void)                                      \
    X(BulletMegatronOutScreen, 15, void)                         \
    X(LaserPoisonHitGround, 16, engine::Vector2)                 \
    X(RocketMegatankHitPlayer, 17, void)                         \
    X(RocketMegatankMissPlayer, 18, void)                        \
    X(EnemyShootHitPlayer, 19, AttackData)                       \
    X(UnitDie, 20, UnitDieData)                                  \
    X(GameStart, 21, void)                                       \
    X(GameEnd, 22, bool)      /* true for a win */               \
    X(FinishStage, 23, float) /* delay in seconds */             \
    X(TransportJetDone, 24, void)                                \
    X(WarningBossDone, 25, void)                                 \
    X(SelectBoosterDone, 26, void)                               \
    X(UseBoosterHP, 27, void)                                    \
    X(GetCoinCompleteQuest, 28, void)                            \
    X(GetGemCompleteQuest, 29, void)                             \
    X(GetExpCompleteQuest, 30, void)                             \
    X(OutGamePlay, 31, void)                                     \
    X(BoatTriggerWater, 32, engine::Vector3)                     \
    X(BoatTriggerObstacle, 33, void)                             \
    X(BoatStop, 34, void)                                        \
    X(EnterHelicopterArena, 35, void)                            \
    X(EnterZone, 36, int) /* zone id */                          \
    X(ClearZone, 37, int)                                        \
    X(MoveCameraToNewZone, 38, int)                              \
    X(GetComboKill, 39, int) /* combo count */                   \
    X(GetComboKillBySpecialGun, 40, int)                         \
    X(KillEnemyByGrenade, 41, void)                              \
    X(KillEnemyByKnife, 42, void)                                \
    X(KillEnemyBySpecialGun, 43, void)                           \
    X(KillTankByGrenade, 44, void)                               \
    X(KillBossMonkeyByGrenade, 45, void)                         \
    X(ShowInfoBossMegatron, 46, void)                            \
    X(ShowInfoBossDone, 47, void)                                \
    X(FinalBossStart, 48, void)                                  \
    X(FinalBossDie, 49, int) /* boss id */                       \
    X(BossSubmarineDie, 50, void)                                \
    X(BossProfessorSatelliteDie, 51, void)                       \
    X(BossMonkeyDie, 52, void)                                   \
    X(BossMonkeySpikeTrapStart, 53, DropSpikeData)               \
    X(BossMonkeySpikeTrapEnd, 54, void)                          \
    X(BossMonkeySpikeHitPlayer, 55, void)                        \
    X(BossMonkeySpikeDeactive, 56, void)                         \
    X(SwichTabUpgradeWeapon, 57, WeaponTab)                      \
    X(SelectWeaponCellView, 58, CellViewWeaponData)              \
    X(PreviewDummyTakeDamage, 59, void)                          \
    X(ClickStageOnWorldMap, 60, std::string) /* stage id */      \
    X(AnimateWorldMapDone, 61, void)                             \
    X(SelectDifficulty, 62, Difficulty)                          \
    X(ClaimCampaignBox, 63, int) /* box index */                 \
    X(CheckTimeNewDayDone, 64, void)                             \
    X(ClaimDailyGift, 65, void)                                  \
    X(ReceiveCoin, 66, int) /* amount */                         \
    X(ReceiveGem, 67, int)                                       \
    X(ReceiveStamina, 68, int)                                   \
    X(ReceiveMedal, 69, int)                                     \
    X(ConsumeCoin, 70, int)                                      \
    X(ConsumeGem, 71, int)                                       \
    X(ConsumeStamina, 72, int)                                   \
    X(ConsumeMedal, 73, int)                                     \
    X(ReceiveExp, 74, int)                                       \
    X(LevelUp, 75, int) /* experience just received */           \
    X(ViewAdsGetFreeCoin, 78, void)                              \
    X(ViewAdsx2CoinEndGame, 79, bool) /* video completed */      \
    X(ShareFacebookSuccess, 80, void)                            \
    X(ClaimDailyQuestReward, 81, CellViewDailyQuestData)         \
    X(MaintainDailyQuest, 82, void)                              \
    X(NewDay, 83, DateTime)                                      \
    X(CompleteAllDailyQuests, 84, void)                          \
    X(FinishStageWith3Stars, 85, void)                           \
    X(KillEnemyRifle, 86, void)                                  \
    X(KillEnemyKnife, 87, void)                                  \
    X(KillEnemyGeneral, 88, void)                                \
    X(KillEnemyGrenade, 89, void)                                \
    X(KillEnemyFire, 90, void)                                   \
    X(KillEnemyTank, 91, void)                                   \
    X(UseBooster, 92, void)                                      \
    X(UseBoosterCritical, 93, void)                              \
    X(UseBoosterDamage, 94, void)                                \
    X(UseBoosterSpeed, 95, void)                                 \
    X(UseBoosterCoinMagnet, 96, void)                            \
    X(BuyBooster, 97, BoosterType)                               \
    X(GetCriticalHit, 98, void)                                  \
    X(BuyAmmo, 99, void)                                         \
    X(BuyGrenade, 100, void)                                     \
    X(CompleteSurvivalWave5, 101, void)                          \
    X(ClaimAchievementReward, 102, CellViewAchievementData)      \
    X(KillEnemyFlying, 103, void)                                \
    X(KillEnemySniperByGunAWP, 104, void)                        \
    X(GrenadeKillEnemyAtOnce, 105, int) /* kills of one blast */ \
    X(KillEnemySniper, 106, void)                                \
    X(CompleteStageWithoutReviving, 107, void)                   \
    X(NewVersionAvailable, 108, void)                            \
    X(StartFirstWave, 109, void)                                 \
    X(CompleteWave, 110, void)                                   \
    X(QuitSurvivalSession, 111, void)                            \
    X(CompleteSurvivalSession, 112, void)                        \
    X(LabelWaveAnimateComplete, 113, void)                       \
    X(BossSurvivalDie, 114, void)                                \
    X(GetFacebookAvatarDone, 115, void)                          \
    X(GetFacebookNameDone, 116, void)                            \
    X(UseSupportItemHP, 117, void)                               \
    X(UseSupportItemGrenade, 118, int) /* grenades given */      \
    X(UseSupportItemBomb, 119, void)                             \
    X(UseSupportItemBooster, 120, BoosterType)                   \
    X(ClaimTournamentRankReward, 121, TournamentRank)            \
    X(BonusCoinCollected, 122, float) /* skill value */          \
    X(BonusExpWin, 123, float)                                   \
    X(DevazActiveSkill, 124, void)                               \
    X(ActiveReflectShield, 125, void)                            \
    X(ActiveBomb, 126, void)                                     \
    X(ActiveRage, 127, void)                                     \
    X(UpgradeSkillSuccess, 128, int) /* skill id */              \
    X(ResetUISkillTree, 129, void)                               \
    X(ClickNodeSkill, 130, int)       /* skill id */             \
    X(ClickStartTournament, 131, int) /* entry price */          \
    X(CompleteStep, 132, TutorialType)                           \
    X(CompleteSubStep, 133, TutorialSubStepData)                 \
    X(SubStepSelectStage, 134, void)                             \
    X(SubStepSelectBooster, 135, void)                           \
    X(SubStepBuyBooster, 136, void)                              \
    X(SubStepSelectUzi, 137, void)                               \
    X(SubStepUpgradeUziTolevel2, 138, void)                      \
    X(SubStepUpgradeUziTolevel3, 139, void)                      \
    X(SubStepSwitchSpecialTab, 140, void)                        \
    X(SubStepSelectKame, 141, void)                              \
    X(SubStepUpgradeDevazToLevel2, 142, void)                    \
    X(SubStepEnterSkillTree, 143, void)                          \
    X(SubStepSelectSkillPhoenixDown, 144, void)                  \
    X(SubStepUnlockSkillPhoenixDown, 145, void)                  \
    X(SubStepGoUpgradeWeaponFromLose, 146, void)                 \
    X(SubStepGoUpgradeCharacterFromLose, 147, void)              \
    X(SubStepClickButtonFreeGift, 148, void)                     \
    X(SubStepClickMission, 149, void)                            \
    X(SubStepClickAchievement, 150, void)                        \
    X(KillEnemy, 151, int) /* enemy kind id; the kind's tag follows */

namespace game {

// Turns a row into an enumerator and drops the type: X(UnitDie, 20, UnitDieData) becomes `UnitDie
// = 20,`. Since each row states its number, inserting or moving a row does not renumber the
// others. The comma left after the last row is legal in an enumerator list.
#define GAME_EVENT_VALUE_(name, value, type) name = value,
// The fixed int32_t base lets a variable of this type hold numbers that match no row, for instance
// after a cast from an integer. That is why EventName and the dispatcher's ListOf check the range
// before indexing.
enum class EventID : int32_t { GAME_EVENT_LIST(GAME_EVENT_VALUE_) };
#undef GAME_EVENT_VALUE_

// One past the highest event value: the bus indexes its table by value.
inline constexpr size_t kEventIdSlots = 152;

// Pairs the enumerator with its own spelling through `#name`, so renaming an event also changes
// the text that EventName returns and ParseEnum accepts. The type argument is unused here.
#define GAME_EVENT_ENTRY_(name, value, type) {EventID::name, #name},
// Written out by hand because GAME_DEFINE_ENUM passes two-argument macros to its list, while these
// rows have three columns. Having `members` satisfies the GameEnum concept, so the helpers of
// EnumTraits.h work on events too: ParseEnum<EventID>("UnitDie") gives the event with value 20,
// and IsDefined<EventID>(76) is false.
template <>
struct EnumInfo<EventID> {
    // Follows row order, and a position here is not an event value. The gap at 76 and 77 shifts
    // what comes after it: ViewAdsGetFreeCoin has value 78 but stands at index 76. Look entries up
    // by `value`, not by subscript.
    static constexpr EnumMember<EventID> members[] = {GAME_EVENT_LIST(GAME_EVENT_ENTRY_)};
};
#undef GAME_EVENT_ENTRY_

// The parameter type of an event.
template <EventID E>
struct EventParam;
// Makes one EventParam specialisation per row, so EventParamT<EventID::UnitDie> is UnitDieData and
// EventParamT<EventID::GameStart> is void. The type travels as a single macro argument: one with a
// bare comma, such as a two-argument template, would be split in two and needs an alias first.
#define GAME_EVENT_PARAM_(name, value, T_) \
    template <>                            \
    struct EventParam<EventID::name> {     \
        using type = T_;                   \
    };
// Also guards against duplicate numbers. The enumeration itself would accept two names with one
// value, but here they would define the same specialisation twice, which does not compile. A value
// without a row, such as 76, has only the undefined primary template, so using its parameter type
// is an error as well.
GAME_EVENT_LIST(GAME_EVENT_PARAM_)
#undef GAME_EVENT_PARAM_

template <EventID E>
using EventParamT = typename EventParam<E>::type;

// Decides which PostEvent overload exists for an event. UnitDie gives true and must be posted with
// a UnitDieData; GameStart gives false and is posted with at most a sender. RegisterListener
// branches on the same constant to choose which listener signatures it accepts.
template <EventID E>
inline constexpr bool kEventHasParam = !std::is_void_v<EventParamT<E>>;

namespace detail {
// Computed during compilation by a lambda that is called on the spot, so no start-up code has to
// run before the first lookup. It makes EventName a single array access, where the generic
// EnumName walks the member list. The views point at string literals, which last for the whole
// program.
inline constexpr auto kEventNames = [] {
    // The braces start each slot as an empty view, and the slots of 76 and 77 stay that way
    // because no member fills them.
    std::array<std::string_view, kEventIdSlots> names{};
    // Places each name at its event's value rather than at its row position. A row numbered 152 or
    // higher, or below zero, would index outside the array during constant evaluation and stop the
    // build here, which is the reminder to raise kEventIdSlots.
    for (const auto& m : EnumInfo<EventID>::members) names[static_cast<size_t>(m.value)] = m.name;
    return names;
}();
}  // namespace detail

// The event's name ("UnitDie"); empty for a value that names no event.
constexpr std::string_view EventName(EventID id) {
    // The unsigned cast lets one comparison cover both ends: a negative value such as -1 wraps to
    // a huge index and fails the test below.
    auto i = static_cast<size_t>(id);
    // With 152 slots, 151 gives "KillEnemy" and 152 gives an empty view without touching the
    // array. A reserved value such as 76 passes the range test but finds an empty slot, so callers
    // see the same result for both kinds of unnamed value.
    return i < kEventIdSlots ? detail::kEventNames[i] : std::string_view{};
}

}  // namespace game
