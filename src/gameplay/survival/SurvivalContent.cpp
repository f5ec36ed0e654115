/*
 * Reads a survival run's enemy groups, drops, unit scores and arenas from resources.
 * LoadEnemyTable loads one JSON document and passes it to ReadEnemyGroups and then ReadEnemyDrops,
 * which skip a bad row or entry and go on with the rest. A file that cannot be loaded gives an
 * empty result and a log line. Arenas are found by probing numbered paths, not from a list.
 */
#include "gameplay/survival/SurvivalContent.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "foundation/EnumTraits.h"

namespace game {

SurvivalGroups SurvivalContent::ReadEnemyGroups(const engine::Json& table, std::string_view file) {
    SurvivalGroups groups;
    const std::string where(file);
    auto it = table.is_object() ? table.find("kinds") : table.end();
    if (it == table.end() || !it->is_array()) {
        engine::Log::Error(where + ": no 'kinds' list");
        return groups;
    }
    std::vector<int> seen;
    for (size_t i = 0; i < it->size(); ++i) {
        const engine::Json& row = (*it)[i];
        const std::string at = where + ", row " + std::to_string(i + 1) + ": ";
        // The order of the tests matters: row is const, and operator[] on a const object needs the
        // key to exist, so contains comes first.
        if (!row.is_object() || !row.contains("id") || !row["id"].is_number_integer()) {
            engine::Log::Error(at + "'id' is not a whole number");
            continue;
        }
        const int id = row["id"].get<int>();
        if (!IsDefined<SurvivalEnemy>(id)) {
            engine::Log::Error(at + "'id' " + std::to_string(id) + " is not a survival enemy");
            continue;
        }
        const SurvivalEnemy kind = static_cast<SurvivalEnemy>(id);
        // 'kind' is optional; when given it must be the id's own name, which catches an id typed
        // for the wrong enemy.
        if (row.contains("kind") && (!row["kind"].is_string() || row["kind"].get<std::string>() != EnumName(kind))) {
            engine::Log::Error(at + "'kind' " + row["kind"].dump() + " is not the name of id " + std::to_string(id) +
                               " (" + std::string(EnumName(kind)) + ")");
            continue;
        }
        if (!row.contains("group") || !row["group"].is_number_integer() || row["group"].get<int>() < 1 ||
            row["group"].get<int>() > static_cast<int>(groups.size())) {
            engine::Log::Error(at + "'group' is not a number from 1 to 5");
            continue;
        }
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) {
            engine::Log::Error(at + "kind " + std::string(EnumName(kind)) + " is listed twice");
            continue;
        }
        // Recorded only once the row has passed every check, so a rejected row does not turn a
        // later good one into a duplicate.
        seen.push_back(id);
        // Groups count from 1 in the file and from 0 in the array: group 5 goes to index 4.
        groups[static_cast<size_t>(row["group"].get<int>() - 1)].push_back(kind);
    }
    return groups;
}

SurvivalDrops SurvivalContent::ReadEnemyDrops(const engine::Json& table, std::string_view file) {
    SurvivalDrops drops;
    const std::string where(file);
    auto it = table.is_object() ? table.find("kinds") : table.end();
    // Silent here, because ReadEnemyGroups logs the same fault when LoadEnemyTable runs it over
    // this table.
    if (it == table.end() || !it->is_array()) return drops;
    for (size_t i = 0; i < it->size(); ++i) {
        const engine::Json& row = (*it)[i];
        if (!row.is_object() || !row.contains("drops")) continue;
        const std::string at = where + ", row " + std::to_string(i + 1) + ": ";
        // A row the groups leave out (logged there) is never released: its drops are not read.
        if (!row.contains("id") || !row["id"].is_number_integer() || !IsDefined<SurvivalEnemy>(row["id"].get<int>()))
            continue;
        const SurvivalEnemy kind = static_cast<SurvivalEnemy>(row["id"].get<int>());
        const engine::Json& list = row["drops"];
        if (!list.is_array()) {
            engine::Log::Error(at + "'drops' is not a list");
            continue;
        }
        // Creates the kind's entry even when no drop in the list reads, so a kind can be present
        // with an empty list; a row without 'drops' adds no entry.
        std::vector<ItemDropData>& kindDrops = drops[kind];
        for (size_t j = 0; j < list.size(); ++j) {
            const engine::Json& e = list[j];
            const std::string entry = at + "drop " + std::to_string(j + 1) + ": ";
            std::optional<ItemDropType> type;
            // type stays empty for a non-object, a missing or non-text 'type' and an unknown name
            // alike. The one test below rejects them all, and from there on e is known to be an
            // object.
            if (e.is_object() && e.contains("type") && e["type"].is_string())
                type = ParseEnum<ItemDropType>(e["type"].get<std::string>());
            if (!type) {
                engine::Log::Error(entry + "'type' is not an item drop type");
                continue;
            }
            if (!e.contains("dropRate") || !e["dropRate"].is_number() || e["dropRate"].get<float>() < 0 ||
                e["dropRate"].get<float>() > 100) {
                engine::Log::Error(entry + "'dropRate' is not a number from 0 to 100");
                continue;
            }
            // value() falls back to 0 only for a missing key and throws on a wrong type, so a
            // non-number has to be caught here.
            if (e.contains("value") && !e["value"].is_number()) {
                engine::Log::Error(entry + "'value' is not a number");
                continue;
            }
            kindDrops.emplace_back(*type, e.value("value", 0.0f), e["dropRate"].get<float>());
        }
    }
    return drops;
}

SurvivalEnemyTable SurvivalContent::LoadEnemyTable() {
    std::optional<engine::Json> table = engine::Resources::LoadJson(kEnemyGroupsPath);
    if (!table) {
        engine::Log::Error(std::string(kEnemyGroupsPath) + ": the enemy groups cannot be read");
        return {};
    }
    return {ReadEnemyGroups(*table, kEnemyGroupsPath), ReadEnemyDrops(*table, kEnemyGroupsPath)};
}

SurvivalUnitScores SurvivalContent::LoadUnitScores() {
    std::optional<engine::Json> table = engine::Resources::LoadJson(kUnitScorePath);
    if (!table) {
        engine::Log::Error(std::string(kUnitScorePath) + ": the unit score table cannot be read");
        return {};
    }
    return SurvivalRules::ReadUnitScores(*table, kUnitScorePath);
}

std::vector<std::string> SurvivalContent::Arenas() {
    std::vector<std::string> out;
    // Stops at the first missing number: with survival_1, survival_2 and survival_4 present, two
    // arenas are returned.
    for (int n = 1;; ++n) {
        std::string path = kArenaPrefix + std::to_string(n);
        if (!engine::Resources::Exists(path, engine::ResourceKind::Text)) break;
        out.push_back(std::move(path));
    }
    return out;
}

std::string SurvivalContent::ArenaNumbers() {
    std::string out;
    const size_t n = Arenas().size();
    // The count is enough because Arenas leaves no gaps: 3 arenas give "1, 2, 3", with the
    // separator put before each number but the first.
    for (size_t i = 1; i <= n; ++i) out += (i > 1 ? ", " : "") + std::to_string(i);
    return out.empty() ? "none" : out;
}

}  // namespace game
