#pragma once
// The statistics panel of the weapons screen: four rows (name, the value at the shown level, the
// value at the top level after a marker, a grade) and the battle power, worked out from the
// weapon's statistics at those levels.
#include <array>
#include <string>

#include "foundation/GameEnums.h"

namespace game {

struct WeaponStatRow {
    bool shown = false;
    std::string name;
    std::string value;  // at the shown level
    bool hasSecond = false;
    std::string second;  // at the top level; empty (and no marker) on rows without one
    WeaponStatsGrade grade = WeaponStatsGrade::Grade_C;
};

struct WeaponStatsView {
    std::array<WeaponStatRow, 4> rows;
    bool atTopLevel = false;  // the first row's value is drawn in the top-level colour
    int battlePower = 0;      // 100 x the battle power at the shown level, to the nearest integer
};

// `level` is the shown level (the player's, clamped to 1 .. maxLevel); rows stay hidden when
// the statistics cannot be read.
WeaponStatsView StatsOfWeapon(WeaponTab tab, int id, int level, int maxLevel);

// "C", "B", "A", "S", "SS".
const char* GradeLetter(WeaponStatsGrade grade);

}  // namespace game
