// stage_play: a stage run with its screenshot, for the benchmark page and the docs picture.
//   stage_play [--stage 1.1] [--difficulty normal] [--bot] [--seed N] [--frames N]
//              [--screenshot FILE.png --screenshot-frame N] [--assets DIR]
#include <cstdio>

#include "app/EngineSetup.h"
#include "app/StageRun.h"
#include "engine/core/CommandLine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screenshot.h"

// Exits with 2 when the arguments do not parse, 1 when the engine does not start, and otherwise
// with the code RunStage returns.
int main(int argc, char** argv) {
    using K = engine::CommandLine::Kind;
    engine::CommandLine cl;
    cl.Define("stage", K::Text, "ID", "stage id");
    cl.Define("difficulty", K::Text, "D", "normal, hard or crazy");
    cl.Define("bot", K::Switch, "", "the built-in player plays");
    cl.Define("seed", K::Integer, "N", "seed");
    cl.Define("frames", K::Integer, "N", "frame limit");
    cl.Define("screenshot", K::Text, "FILE.png", "picture of a frame");
    cl.Define("screenshot-frame", K::Integer, "N", "frame of the picture");
    cl.Define("assets", K::Text, "DIR", "content folder");
    std::string error;
    if (!cl.Parse(argc, argv, error)) {
        std::fprintf(stderr, "stage_play: %s\n", error.c_str());
        return 2;
    }
    app::EngineOptions eo;
    eo.headless = true;
    eo.pictures = cl.Has("screenshot");
    eo.assets = cl.Text("assets", RUSHFIRE_ASSETS_DIR);
    if (!app::EngineSetup::Start(eo)) return 1;
    // The request is placed before RunStage because the picture is taken from a frame of that run.
    // Without --screenshot-frame it asks for frame 0, and --screenshot-frame without --screenshot
    // has no effect.
    if (cl.Has("screenshot")) engine::ScreenshotRequest::Set(cl.Text("screenshot"), cl.Integer("screenshot-frame", 0));
    app::StageRunOptions o;
    o.stage = cl.Text("stage", "1.1");
    o.difficulty = cl.Text("difficulty", "normal");
    o.bot = cl.Has("bot");
    // The cast wraps a negative seed modulo 2^64, so --seed -1 runs with 18446744073709551615.
    o.seed = static_cast<uint64_t>(cl.Integer("seed", 1));
    o.frames = cl.Integer("frames", -1);
    int code = app::RunStage(o, nullptr);
    // Flushed after the last frame but before Stop, so that the picture request is dealt with
    // while the engine is still up.
    engine::ScreenshotRequest::Flush();
    app::EngineSetup::Stop();
    engine::SceneManager::Shutdown();
    return code;
}
