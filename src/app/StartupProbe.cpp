#include "app/StartupProbe.h"

#include <cstdio>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace app {
namespace {

// Stops the frame loop at the end of the first frame the watched scene has run.
class SceneStop : public engine::EngineSystem {
public:
    void Watch(std::string scene) {
        scene_ = std::move(scene);
        firstFrame_.reset();
        running_ = false;
        if (!listening_) {
            listening_ = true;
            engine::SceneManager::AddSceneLoadedListener([this](engine::Scene& loaded) { OnLoaded(loaded); });
        }
        engine::Runtime::AddSystem(this);
    }

    void FrameStart() override {
        if (running_) return;
        running_ = true;
        if (!engine::SceneManager::HasScene(scene_)) {
            std::fprintf(stderr, "rushfire: option --until-scene names '%s', which is not a scene of this run\n",
                         scene_.c_str());
            engine::Application::Quit(2);
        }
    }
    void FrameEnd() override {
        if (firstFrame_ && engine::Application::FramesRun() >= *firstFrame_) engine::Application::Quit(0);
    }
    int Order() const override { return 1000; }  // after every other system of the frame

private:
    void OnLoaded(engine::Scene& loaded) {
        if (scene_.empty() || loaded.name() != scene_ || firstFrame_) return;
        // A scene built before the loop runs plays its first frame as the loop's first; one built
        // at the end of a frame plays it in the next.
        firstFrame_ = running_ ? engine::Application::FramesRun() + 1 : 0;
    }

    std::string scene_;
    std::optional<int64_t> firstFrame_;
    bool running_ = false;
    bool listening_ = false;
};

SceneStop& Stop() {
    static SceneStop stop;
    return stop;
}

}  // namespace

void StartupProbe::Define(engine::CommandLine& cl) {
    cl.Define("until-scene", engine::CommandLine::Kind::Text, "NAME",
              "stop once the first frame of scene NAME has run (\"Menu\": a timed start-up of the title)");
}

void StartupProbe::Arm(const engine::CommandLine& cl) {
    if (cl.Has("until-scene")) StopAfterFirstFrameOf(cl.Text("until-scene"));
}

void StartupProbe::StopAfterFirstFrameOf(std::string scene) {
    Stop().Watch(std::move(scene));
}

}  // namespace app
