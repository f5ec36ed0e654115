#pragma once
// What a press on the soldier panel or the skill tree did; the screen turns it into a toast and
// a sound. Anything but Done changed nothing.
#include "foundation/EnumTraits.h"

namespace game {

// clang-format off
#define UPGRADE_RESULT_MEMBERS(X) \
    X(Done, 0) \
    X(NotEnoughCoins, 1) \
    X(NotEnoughGems, 2) \
    X(NotSold, 3)            /* the price of that step is 0 or missing: never given away */ \
    X(AtTopLevel, 4) \
    X(NeedsPrerequisite, 5)  /* the skill's earlier skill is not learnt */ \
    X(NoSkillPoints, 6) \
    X(AlreadyLearnt, 7)      /* a point only learns a skill at level 0 */ \
    X(NotLearnt, 8)          /* gems only raise a skill already learnt */ \
    X(NothingSpent, 9)       /* a reset with no point used */ \
    X(Unknown, 10)           /* no such soldier or skill */
// clang-format on
GAME_DEFINE_ENUM(UpgradeResult, UPGRADE_RESULT_MEMBERS)

}  // namespace game
