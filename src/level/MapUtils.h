#pragma once
// Stage id arithmetic, map data and map templates by stage, stars and campaign progress.
// Stage ids are "<map>.<stage>" with both parts decimal integers.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/GameEnums.h"
#include "profile/static/StageData.h"

namespace game {

struct MapData;

struct StageNumber {
    int map = 0;
    int stage = 0;
};

// The stored campaign progress: per stage id, one flag per difficulty (Normal, Hard, Crazy),
// kept in the order the stages were first won.
struct StageProgressEntry {
    std::string stageId;
    std::array<bool, 3> passed{};
};
using StageProgress = std::vector<StageProgressEntry>;

class MapUtils {
public:
    // Both parts of "m.s", or none for text of another form (logged).
    static std::optional<StageNumber> ParseStageId(std::string_view stageId);
    static std::string MakeStageId(int map, int stage);

    // The stage ids of the static stage table, in table order; the counts per map come from
    // here. Set once at start-up (the static data) or by tests.
    static void SetStageIds(std::vector<std::string> ids);
    static const std::vector<std::string>& StageIds();

    // The cached spawn data of a stage, parsed from "JSON/Map Enemy Data/<nameId>" on first use;
    // null when it is missing or faulty (logged with the file and JSON path).
    static std::shared_ptr<const MapData> GetMapData(const std::string& nameId);
    static void ClearMapDataCache();
    // The resource path of the stage's map ("Map/1.3").
    static std::string GetMapPrefab(const std::string& stageId);
    static MapType GetMapType(std::string_view stageId);
    static std::string GetMapName(MapType map);

    static int GetNumberOfStage(MapType map);
    static StageData GetNextStage(const StageData& currentStage);
    static bool IsLastStageInMap(std::string_view stageId);
    static bool IsLastMap(MapType map);
    static bool IsLastDifficulty(Difficulty difficulty);

    // Progress.
    static bool IsStagePassed(const StageProgress& progress, std::string_view stageId, Difficulty difficulty);
    // Marks the stage won at the difficulty; false when it already was (nothing changes then).
    // The caller saves the record.
    static bool UnlockCampaignProgress(StageProgress& progress, const StageData& stageData);
    static int GetNumberOfStar(const StageProgress& progress, std::string_view stageId);
    static int GetNumberOfStar(const StageProgress& progress, MapType map);
    static Difficulty GetHighestPlayableDifficulty(const StageProgress& progress, std::string_view stageId);
    static std::string GetCurrentProgressStageId(const StageProgress& progress);
};

}  // namespace game
