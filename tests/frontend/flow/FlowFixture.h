#pragma once
// The game sandbox with a silent audio engine that counts what plays, a frame stepper at the
// program's frame time, and two bare scenes ("FlowFrom", "FlowTo") to move between.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "frontend/flow/Loading.h"
#include "profile/prefs/ProfileManager.h"

namespace game::test {

class FlowTest : public GameSandboxTest {
protected:
    explicit FlowTest(GamePart parts = GamePart::None) : GameSandboxTest(parts) {}
    static constexpr double kFrame = engine::Time::kDefaultFrameTime;

    void SetUp() override {
        GameSandboxTest::SetUp();
        auto null = std::make_unique<engine::NullAudioEngine>();
        audio_ = null.get();
        engine::Audio::SetEngine(std::move(null));
        engine::SceneManager::RegisterScene("FlowFrom", [](engine::Scene&) {});
        engine::SceneManager::RegisterScene("FlowTo", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("FlowFrom");
    }
    void TearDown() override {
        ProfileManager::Clear();
        Loading::nextScene = "Login";
        GameSandboxTest::TearDown();
    }

    engine::NullAudioEngine& audio() { return *audio_; }
    static void Frames(int n) { engine::Runtime::StepFrames(n, kFrame); }
    // Steps frames until `seconds` of the run's own time have passed.
    static void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    static std::string ActiveScene() { return engine::SceneManager::ActiveScene().name(); }

private:
    engine::NullAudioEngine* audio_ = nullptr;
};

}  // namespace game::test
