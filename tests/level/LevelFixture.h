/*
 * Lets a level test build its scene, advance it by fixed frames and read back what happened.
 * LevelTest's helpers work on whichever scene is active at the call, and its map helper goes from
 * JSON to parsed map to plan to live objects, stopping at the first step that fails. StandInUnit
 * answers the unit interface from plain fields, so a test sets its state directly.
 */
#pragma once
// The sandbox per test, a camera with its follower, stand-in units, and the
// small maps under tests/fixtures/level.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "engine/render/Camera.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "level/CameraFollow.h"
#include "level/MapLoader.h"
#include "level/RunUnit.h"

namespace level_test {

using namespace game;
using engine::Vector2;

// Keeps the keys in file order. A missing file leaves nothing to parse, which throws instead of
// returning an empty document.
inline nlohmann::ordered_json ReadFixture(const std::string& name) {
    std::ifstream in(std::string(RUSHFIRE_TEST_FIXTURES) + "/level/" + name);
    return nlohmann::ordered_json::parse(in);
}

// An enemy or the boat as far as the map and the run care.
class StandInUnit : public engine::Component, public IRunUnit {
public:
    UnitHolds holds;
    bool main = false;
    int zone = 1;
    bool boat = false;
    bool offScreen = true;
    // Counts calls rather than holding a flag, so a test can tell a repeated Deactive from a
    // single one.
    int deactivated = 0;
    UnitHolds& Holds() override { return holds; }
    bool IsMainUnit() const override { return main; }
    int ZoneId() const override { return zone; }
    bool IsBoat() const override { return boat; }
    bool IsOutOfScreen() const override { return offScreen; }
    void Deactive() override { ++deactivated; }
};

class LevelTest : public game::test::GameSandboxTest {
protected:
    static engine::Scene& scene() { return engine::SceneManager::ActiveScene(); }
    // Steps are a fixed 1/60 s whatever the real time, so 60 frames are one game second.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Step(1.0 / 60.0);
    }
    static CameraFollow* MakeCamera(Vector2 at = {0, 0}) {
        engine::GameObject* go = scene().CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition(at);
        // The camera goes on before its follower, so it is already there when CameraFollow is
        // added.
        go->AddComponent<engine::Camera>();
        return go->AddComponent<CameraFollow>();
    }
    // Returns null after recording a failure, since gtest's fatal asserts need a void function.
    // Callers must check the result before using it.
    static Map* LoadFixtureMap(const std::string& name) {
        engine::JsonError jerr;
        auto tiled = ParseTiledMap(ReadFixture(name), name, jerr);
        if (!tiled) {
            ADD_FAILURE() << jerr.ToString();
            return nullptr;
        }
        std::string error;
        auto plan = MapLoader::Plan(*tiled, name, "9.1", error);
        if (!plan) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        return MapLoader::Instantiate(*plan);
    }
};

}  // namespace level_test
