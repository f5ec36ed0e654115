#pragma once
// What a survival run reads from content: the enemy groups (JSON/Mix/survival_enemy_groups: one
// row per kind, its id and its group from 1, the most common, to 5, the rarest), the unit score
// table and the arenas (Map/survival_1, survival_2, ... as far as they go).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "enemies/ItemDropData.h"
#include "gameplay/survival/SurvivalRules.h"

namespace engine {
using Json = nlohmann::ordered_json;
}

namespace game {

// What the enemies of a kind drop when killed in a survival run: their drop table.
using SurvivalDrops = std::map<SurvivalEnemy, std::vector<ItemDropData>>;

// The enemy groups' table as a run reads it: the groups and the drops of their kinds.
struct SurvivalEnemyTable {
    SurvivalGroups groups;
    SurvivalDrops drops;
};

class SurvivalContent {
public:
    static constexpr const char* kEnemyGroupsPath = "JSON/Mix/survival_enemy_groups";
    static constexpr const char* kUnitScorePath = "JSON/Tournament Data/tournament_survival_unit_score_data";
    static constexpr const char* kArenaPrefix = "Map/survival_";

    // The groups of a table {"kinds":[{"kind":"Rifle","id":0,"group":1}, ...]}. A row whose id is
    // not a survival enemy, whose group is not 1..5 or whose kind names another id is left out
    // and logged, naming the file, the row and the field; so is a kind listed twice.
    static SurvivalGroups ReadEnemyGroups(const engine::Json& table, std::string_view file);
    // The drop tables of the same table: a row's optional "drops", a list of
    // {"type":"Health","dropRate":6} (an ItemDropType name, a chance in percent from 0 to 100, and
    // for coins a "value"). An entry that does not read is left out and logged, naming the file,
    // the row, the entry and the field.
    static SurvivalDrops ReadEnemyDrops(const engine::Json& table, std::string_view file);
    // The shipped table (the file read once), its groups alone, and the scores; empty ones
    // (logged) when the file is missing or unreadable.
    static SurvivalEnemyTable LoadEnemyTable();
    static SurvivalGroups LoadEnemyGroups() { return LoadEnemyTable().groups; }
    static SurvivalUnitScores LoadUnitScores();

    // The arenas that exist, in order: "Map/survival_1", "Map/survival_2", ...
    static std::vector<std::string> Arenas();
    // "1, 2, 3": the numbers of the arenas, for messages.
    static std::string ArenaNumbers();
};

}  // namespace game
