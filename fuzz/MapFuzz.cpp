// Stage maps and their spawn data: the input is read as a Tiled map (the map file becomes a plan,
// a sound plan becomes the stage's objects in a scene, which then runs two frames and is torn
// down) and as a stage's spawn data (whose coins are then shared out among the enemies).
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "level/Map.h"
#include "level/MapData.h"
#include "level/MapLoader.h"

namespace {

using namespace game;

void BuildMap(const engine::Json& doc) {
    engine::JsonError jsonError;
    std::optional<TiledMap> tiled = ParseTiledMap(doc, "fuzz input", jsonError);
    if (!tiled) return;
    std::string error;
    std::optional<MapPlan> plan = MapLoader::Plan(*tiled, "fuzz input", "1.1", error);
    if (!plan) return;
    Map* map = MapLoader::Instantiate(*plan);
    if (map == nullptr) fuzz::Broken("a sound plan builds no map");
    engine::Runtime::StepFrames(2);
    engine::DestroyImmediate(map->gameObject());
}

void ShareCoins(const engine::Json& doc) {
    engine::JsonError error;
    std::optional<MapData> data = ParseMapData(doc, "fuzz input", error);
    if (!data) return;
    engine::Random random(7);
    DistributeCoins(*data, 250, random);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool opened = [] {
        game::test::GameSandbox::Open(game::test::GamePart::Level);
        fuzz::Start();  // after the sandbox, which sets the log and the assets folder back
        return true;
    }();
    (void)opened;
    auto doc = fuzz::ParseJson(fuzz::Text(data, size));
    if (!doc) return 0;
    BuildMap(*doc);
    ShareCoins(*doc);
    return 0;
}
