/*
 * Turns a demo name into an arena's map path, and registers a scene that builds that arena and
 * marks it up. The scene's callback does the work: it loads the arena, fits the camera to the
 * map's margins, then lays dots and labels over the spawn points. The arena's built locations and
 * the map's plans for them are read side by side, by index.
 */
#include "app/ArenaDemo.h"

#include <algorithm>

#include "enemies/spawners/BaseSpawnLocation.h"
#include "enemies/spawners/MapSurvival.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "level/Map.h"

namespace app {

namespace {

void Label(engine::Scene& scene, engine::GameObject* parent, const std::string& text, engine::Vector2 at,
           engine::Color color) {
    engine::GameObject* go = scene.CreateGameObject(text, parent);
    go->transform().SetPosition(at);
    auto* t = go->AddComponent<engine::TextLabel>();
    t->SetText(text);
    t->fontSize = 0.55f;
    t->color = color;
    t->bold = true;
    t->outlineWidth = 2;
    t->sortingOrder = 50;
}

void Dot(engine::Scene& scene, engine::GameObject* parent, engine::Vector2 at, engine::Vector2 size,
         engine::Color color) {
    engine::GameObject* go = scene.CreateGameObject("Dot", parent);
    go->transform().SetPosition(at);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->shape = engine::SpriteShape::Rect;
    sr->size = size;
    sr->color = color;
    sr->sortingOrder = 40;
}

}  // namespace

std::string ArenaOfDemo(const std::string& demo) {
    // The name needs at least one character after the prefix, so "arena" alone gives an empty
    // path, as does "arenaX". The digits are kept as text: "arena12" gives "Map/survival_12".
    if (demo.size() <= 5 || demo.compare(0, 5, "arena") != 0) return {};
    std::string n = demo.substr(5);
    if (!std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; })) return {};
    return "Map/survival_" + n;
}

void RegisterArenaDemo(const std::string& mapPath) {
    // The path is captured by value, because the callback can run after the caller's string is
    // gone.
    engine::SceneManager::RegisterScene("ArenaDemo", [mapPath](engine::Scene& scene) {
        engine::GameObject* camGo = scene.CreateGameObject("Main Camera");
        camGo->SetTag("MainCamera");
        auto* cam = camGo->AddComponent<engine::Camera>();
        game::MapSurvival* arena = game::MapSurvival::Load(mapPath);
        // A failed load leaves a scene with only its camera.
        if (arena == nullptr) {
            engine::Log::Error("The arena " + mapPath + " could not be built");
            return;
        }
        const game::Map* map = arena->map.Get();
        cam->backgroundColor = map->backgroundColor;
        // The whole arena between its margins, with a metre to spare.
        float width = map->marginRight.x - map->marginLeft.x + 2, height = map->marginTop.y - map->marginBottom.y + 2;
        // The orthographic size is half the height in view, so the half width is divided by the
        // aspect to compare with it. Margins 30 by 10 give 32 by 12; at 16:9 that is the larger of
        // 6 and 9, so the width decides.
        cam->orthographicSize = std::max(height / 2, width / 2 / cam->aspect());
        // The view's lower edge stays one metre below the bottom margin, and spare height goes
        // above the arena. With that margin at 0 and a size of 9, the centre is at 8 and the view
        // runs from -1 to 17.
        camGo->transform().SetPosition({(map->marginLeft.x + map->marginRight.x) / 2,
                                        map->marginBottom.y - 1 + cam->orthographicSize});

        engine::GameObject* notes = scene.CreateGameObject("Notes");
        const engine::Color kind{1, 0.85f, 0.2f, 1};
        for (size_t i = 0; i < arena->locations.size(); ++i) {
            const game::BaseSpawnLocation* l = arena->locations[i].Get();
            // Relies on the map's plans being in the same order as the built locations, and at
            // least as many.
            const game::MapPlan::LocationPlan& p = map->spawnLocations[i];
            Dot(scene, notes, l->spawnPoint, {0.4f, 0.4f}, {1, 0.2f, 0.2f, 1});
            // Names near the side walls move in so that they are read whole.
            float x = std::clamp(l->spawnPoint.x, map->marginLeft.x + 3.5f, map->marginRight.x - 3.5f);
            Label(scene, notes, std::string(l->TypeName()), {x, l->spawnPoint.y + 0.8f}, kind);
            if (p.kind == game::MapPlan::LocationKind::Ground)
                Dot(scene, notes, p.startPosition, {0.3f, 0.3f}, {0.2f, 0.9f, 0.3f, 1});
            if (p.kind == game::MapPlan::LocationKind::Parachutist)
                Dot(scene, notes, {(p.mostLeftPoint.x + p.mostRightPoint.x) / 2, p.mostLeftPoint.y},
                    {p.mostRightPoint.x - p.mostLeftPoint.x, 0.1f}, {1, 1, 1, 0.8f});
        }
        Dot(scene, notes, map->playerSpawnPoint, {0.6f, 1.6f}, {0.2f, 0.5f, 1, 1});
        Label(scene, notes, "soldier", {map->playerSpawnPoint.x, map->playerSpawnPoint.y + 1.3f}, {0.6f, 0.8f, 1, 1});
    });
}

}  // namespace app
