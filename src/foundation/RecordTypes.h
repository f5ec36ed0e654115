#pragma once
// Records that travel on the event bus, declared here so the bus's parameter table can name
// them. Each is defined (as a struct, in namespace game) by the module that owns it; the date is
// the date service's own type, whole seconds of UTC.
#include <chrono>

namespace game {

struct AttackData;               // units: one per attack, shared by every victim
struct UnitDieData;              // units: the death record of a unit
struct ItemDropData;             // enemies: what a picked-up item gives
struct DropSpikeData;            // enemies: the monkey boss's spike trap
struct StaticBoosterData;        // profile: a booster's static record
struct CellViewWeaponData;       // progression: a row of the weapon list
struct CellViewDailyQuestData;   // progression: a row of the daily quest list
struct CellViewAchievementData;  // progression: a row of the achievement list
struct TutorialSubStepData;      // frontend: a finished tutorial sub-step
using DateTime = std::chrono::sys_seconds;  // online: a date and time (the new day)

}  // namespace game
