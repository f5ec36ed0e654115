/*
 * Answers questions about stages named "map.stage", such as "1.3", and about which of them the
 * player has passed. The stage list and the cache of loaded map data are shared by the whole
 * program; SetStageIds has to run before anything that counts stages, since an empty list makes
 * each map look as if it had none. Progress is handed in by the caller, and only
 * UnlockCampaignProgress changes it.
 */
#include "level/MapUtils.h"

#include <charconv>
#include <map>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "foundation/StaticValue.h"
#include "level/MapData.h"

namespace game {
namespace {

std::vector<std::string>& Ids() {
    // A function-local static is built on first use, so it is ready even when called during the
    // start-up of other statics.
    static std::vector<std::string> ids;
    return ids;
}

std::map<std::string, std::shared_ptr<const MapData>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const MapData>, std::less<>> cache;
    return cache;
}

bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text has to be used up, so "2.3" or "4a" fails although from_chars reads the first
    // digit.
    return ec == std::errc() && end == text.data() + text.size();
}

int DifficultyIndex(Difficulty d) {
    int i = static_cast<int>(d);
    // Guards the index into the three passed flags; -1 marks a value outside them.
    return i >= 0 && i < 3 ? i : -1;
}

const StageProgressEntry* FindEntry(const StageProgress& progress, std::string_view stageId) {
    // The returned pointer points into the list, so it must not be kept across a push_back.
    for (const auto& e : progress)
        if (e.stageId == stageId) return &e;
    return nullptr;
}

}  // namespace

std::optional<StageNumber> MapUtils::ParseStageId(std::string_view stageId) {
    // Splits at the first point: "1.2.3" leaves "2.3" for the stage and is refused.
    size_t dot = stageId.find('.');
    StageNumber n;
    if (dot == std::string_view::npos || !ParseInt(stageId.substr(0, dot), n.map) ||
        !ParseInt(stageId.substr(dot + 1), n.stage)) {
        engine::Log::Error(engine::Format("Invalid stage id '{0}'", {std::string(stageId)}));
        return std::nullopt;
    }
    return n;
}

std::string MapUtils::MakeStageId(int map, int stage) {
    return engine::Format("{0}.{1}", {map, stage});
}

void MapUtils::SetStageIds(std::vector<std::string> ids) {
    Ids() = std::move(ids);
}

const std::vector<std::string>& MapUtils::StageIds() {
    return Ids();
}

std::shared_ptr<const MapData> MapUtils::GetMapData(const std::string& nameId) {
    auto& cache = Cache();
    if (auto it = cache.find(nameId); it != cache.end()) return it->second;
    auto data = LoadMapData(std::string(StaticValue::PATH_JSON_MAP_ENEMY_DATA) + nameId);
    if (!data) return nullptr;  // not cached: a fixed file is read again next time
    auto shared = std::make_shared<const MapData>(std::move(*data));
    // The cache and the callers share ownership, so data already handed out outlives
    // ClearMapDataCache.
    cache.emplace(nameId, shared);
    return shared;
}

void MapUtils::ClearMapDataCache() {
    Cache().clear();
}

std::string MapUtils::GetMapPrefab(const std::string& stageId) {
    return std::string(StaticValue::PATH_MAP) + stageId;
}

MapType MapUtils::GetMapType(std::string_view stageId) {
    auto n = ParseStageId(stageId);
    // An id that cannot be parsed gives the value 0, after ParseStageId has logged it.
    return static_cast<MapType>(n ? n->map : 0);
}

std::string MapUtils::GetMapName(MapType map) {
    return StaticValue::MapDisplayName(map);
}

int MapUtils::GetNumberOfStage(MapType map) {
    // Ids that start with the map's number and a point ("1." does not match "11.2").
    std::string prefix = std::to_string(static_cast<int>(map)) + ".";
    int count = 0;
    for (const auto& id : Ids())
        if (id.rfind(prefix, 0) == 0) ++count;
    return count;
}

StageData MapUtils::GetNextStage(const StageData& currentStage) {
    auto n = ParseStageId(currentStage.id);
    if (!n) return currentStage;
    StageData next = currentStage;
    MapType map = static_cast<MapType>(n->map);
    // With eight stages listed for map 1, "1.3" leads to "1.4" and "1.8" to "2.1". This counts on
    // stages being numbered from 1 without gaps. The last stage of the last map returns itself,
    // and the difficulty is carried over.
    if (n->stage < GetNumberOfStage(map)) {
        next.id = MakeStageId(n->map, n->stage + 1);
    } else if (!IsLastMap(map)) {
        next.id = MakeStageId(n->map + 1, 1);
    }
    return next;
}

bool MapUtils::IsLastStageInMap(std::string_view stageId) {
    auto n = ParseStageId(stageId);
    return n && n->stage == GetNumberOfStage(static_cast<MapType>(n->map));
}

bool MapUtils::IsLastMap(MapType map) {
    // Compares the map's number with the count of enum members, which holds while maps are
    // numbered from 1 without gaps.
    return static_cast<int>(map) == static_cast<int>(EnumMembers<MapType>().size());
}

bool MapUtils::IsLastDifficulty(Difficulty difficulty) {
    return difficulty == Difficulty::Crazy;
}

bool MapUtils::IsStagePassed(const StageProgress& progress, std::string_view stageId, Difficulty difficulty) {
    int i = DifficultyIndex(difficulty);
    const StageProgressEntry* e = FindEntry(progress, stageId);
    // A stage without an entry, or a difficulty out of range, counts as not passed.
    return e != nullptr && i >= 0 && e->passed[i];
}

// Returns true only when this call sets the flag, so a caller can tell a first clear from a
// repeat.
bool MapUtils::UnlockCampaignProgress(StageProgress& progress, const StageData& stageData) {
    int i = DifficultyIndex(stageData.difficulty);
    if (i < 0) {
        engine::Log::Error(engine::Format("Invalid difficulty {0}", {static_cast<int>(stageData.difficulty)}));
        return false;
    }
    for (auto& e : progress) {
        if (e.stageId != stageData.id) continue;
        if (e.passed[i]) return false;
        e.passed[i] = true;
        return true;
    }
    // The first clear of a stage appends its entry, so the list keeps the order in which stages
    // were first passed; GetCurrentProgressStageId relies on that.
    StageProgressEntry entry;
    entry.stageId = stageData.id;
    entry.passed[i] = true;
    progress.push_back(std::move(entry));
    return true;
}

int MapUtils::GetNumberOfStar(const StageProgress& progress, std::string_view stageId) {
    const StageProgressEntry* e = FindEntry(progress, stageId);
    if (e == nullptr) return 0;
    int stars = 0;
    // One star for each difficulty passed, so 0 to 3.
    for (bool b : e->passed) stars += b ? 1 : 0;
    return stars;
}

int MapUtils::GetNumberOfStar(const StageProgress& progress, MapType map) {
    int stars = 0;
    for (const auto& e : progress) {
        auto n = ParseStageId(e.stageId);
        // Entries whose id cannot be parsed are logged and skipped.
        if (n && n->map == static_cast<int>(map)) stars += GetNumberOfStar(progress, e.stageId);
    }
    return stars;
}

Difficulty MapUtils::GetHighestPlayableDifficulty(const StageProgress& progress, std::string_view stageId) {
    const StageProgressEntry* e = FindEntry(progress, stageId);
    if (e == nullptr) return Difficulty::Normal;
    int highest = -1;
    for (int i = 0; i < 3; ++i)
        if (e->passed[i]) highest = i;
    // One step above the highest difficulty passed, capped at index 2: no flags set gives 0, flag
    // 1 gives 2, and flag 2 stays at 2. Lower flags need not be set.
    return static_cast<Difficulty>(std::min(highest + 1, 2));
}

std::string MapUtils::GetCurrentProgressStageId(const StageProgress& progress) {
    if (progress.empty()) return "1.1";
    // The last entry is the stage most recently passed for the first time. The difficulty is only
    // a filler, as just the id is used.
    StageData last{progress.back().stageId, Difficulty::Normal};
    return GetNextStage(last).id;
}

}  // namespace game
