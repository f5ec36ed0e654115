#pragma once
// The GamePlay scene: physics world, the game camera with its follower, the run object and the
// Map of the stage in the run data. Also a headless smoke run of a stage.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Scene;
}

namespace game {

class Map;

// Registers the "GamePlay" scene builder (repeats replace it). Every build first makes the run's
// services (StageRunServices, with the player's loadout from the profile); `provideRun`, when
// given, runs next: there a caller gives the new scene more of its own (which the scene then
// owns), so they answer while the map and its objects are made.
void RegisterGamePlayScene(std::function<void(engine::Scene&)> provideRun = {});

// Builds the stage's map into the active scene, hands it to the run and sets it up (coins from
// the static stage table when it is loaded), camera at campaign size on the map's start point.
Map* BuildCampaignStage(const std::string& stageId);

struct SmokeResult {
    bool ok = false;  // the scene and its map were built
    int64_t frames = 0;
    std::string stage;
    std::string state;  // the run state at the end
    int zones = 0;
    float cameraX = 0, cameraY = 0;
};
// Loads "GamePlay" for `stageId` and runs `frames` headless frames with no player input; for
// the program's --smoke check and tests. The engine must be reset or freshly started.
SmokeResult RunGamePlaySmoke(const std::string& stageId, int frames);

}  // namespace game
