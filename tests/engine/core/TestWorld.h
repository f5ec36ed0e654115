#pragma once
// The sandbox for each test: objects, scenes, sequences and time start from zero.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "fixtures/sandbox/EngineSandbox.h"

class EngineTest : public engine::test::SandboxTest {
protected:
    engine::Scene& scene() { return engine::SceneManager::ActiveScene(); }
    engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        return scene().CreateGameObject(name, parent);
    }
    static void Frames(int n) { engine::Runtime::StepFrames(n); }
};
