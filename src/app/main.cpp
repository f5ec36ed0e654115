// rushfire: the game's program. Parses the command line, wires the engine and runs.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace {

engine::CommandLine MakeCommandLine() {
    using K = engine::CommandLine::Kind;
    engine::CommandLine cl;
    cl.Define("help", K::Switch, "", "show this help and exit");
    cl.Define("headless", K::Switch, "", "run without a window (the default when there is no display)");
    cl.Define("frames", K::Integer, "N", "stop after N frames");
    cl.Define("seed", K::Integer, "N", "seed of the run's random numbers (default 1)");
    cl.Define("assets", K::Text, "DIR", "folder of the game's content (default ./assets)");
    cl.Define("profile-dir", K::Text, "DIR", "folder of the saved profile (default $XDG_DATA_HOME/rushfire)");
    cl.Define("verbose", K::Switch, "", "print information lines of the log");
    return cl;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (w != nullptr && *w != '\0');
}

}  // namespace

int main(int argc, char** argv) {
    engine::CommandLine cl = MakeCommandLine();
    std::string error;
    if (!cl.Parse(argc, argv, error)) {
        std::fprintf(stderr, "rushfire: %s\n", error.c_str());
        return 2;
    }
    if (cl.Has("help")) {
        std::fputs(cl.Usage("rushfire").c_str(), stdout);
        return 0;
    }
    engine::Log::SetVerbose(cl.Has("verbose"));
    int64_t frames = cl.Integer("frames", -1);
    if (cl.Has("frames") && frames < 0) {
        std::fprintf(stderr, "rushfire: option --frames expects a number of 0 or more\n");
        return 2;
    }
    int64_t seed = cl.Integer("seed", 1);
    if (seed < 0) {
        std::fprintf(stderr, "rushfire: option --seed expects a number of 0 or more\n");
        return 2;
    }

    engine::ApplicationOptions options;
    options.headless = cl.Has("headless") || !HasDisplay();
    options.frames = frames;
    options.seed = static_cast<uint64_t>(seed);
    if (options.headless && options.frames < 0) options.frames = 600;

    engine::SceneManager::RegisterScene("Root", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow("Root");
    int code = engine::Application::Run(options);
    std::fprintf(stderr, "rushfire: ran %lld frames\n", static_cast<long long>(engine::Application::FramesRun()));
    return code;
}
