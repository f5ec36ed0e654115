// rushfire: the game's program. Parses the command line, puts the engine together and runs.
#include <stdlib.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/EngineSetup.h"
#include "app/FrontEnd.h"
#include "app/MenuRun.h"
#include "app/PlayerStartup.h"
#include "app/SandboxDemo.h"
#include "app/StageRun.h"
#include "app/StartupProbe.h"
#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Screenshot.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "frontend/flow/FlowScenes.h"
#include "gameplay/campaign/CampaignProgress.h"
#include "gameplay/sound/SoundManager.h"
#include "level/MapUtils.h"
#include "profile/static/GameData.h"
#include "progression/rewards/ProfileStartup.h"

namespace {

engine::CommandLine MakeCommandLine() {
    using K = engine::CommandLine::Kind;
    engine::CommandLine cl;
    cl.Define("help", K::Switch, "", "show this help and exit");
    cl.Define("headless", K::Switch, "", "run without a window (the default when there is no display)");
    cl.Define("frames", K::Integer, "N",
              "stop after N frames (a stage run stops at 18000, five minutes of play; other headless runs at 600)");
    cl.Define("seed", K::Integer, "N", "seed of the run's random numbers (default 1)");
    cl.Define("assets", K::Text, "DIR", "folder of the game's content (default ./assets)");
    cl.Define("profile-dir", K::Text, "DIR", "folder of the saved profile (default $XDG_DATA_HOME/rushfire)");
    cl.Define("screenshot", K::Text, "FILE.png", "save a picture of a frame (the last one by default)");
    cl.Define("screenshot-frame", K::Integer, "N", "frame of the picture, counted from 1");
    cl.Define("record", K::Text, "FILE", "record the run's inputs and seed to FILE");
    cl.Define("replay", K::Text, "FILE", "play back the inputs and seed recorded in FILE, on a copy of the profile");
    cl.Define("title", K::Switch, "", "open the title and then the menu (the default with a window and no --stage)");
    cl.Define("stage", K::Text, "ID", "play campaign stage ID (\"1.1\") straight away");
    cl.Define("difficulty", K::Text, "D", "difficulty of --stage: normal, hard or crazy (default normal)");
    cl.Define("bot", K::Switch, "", "the built-in player plays the --stage run, or goes through the menus");
    cl.Define("stages", K::Integer, "N", "stages --bot without --stage plays through the menus (default 1)");
    cl.Define("demo", K::Text, "NAME", "play an engine demo scene (sandbox)");
    cl.Define("verbose", K::Switch, "", "print information lines of the log");
    app::StartupProbe::Define(cl);
    return cl;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (w != nullptr && *w != '\0');
}

// The stage the player is up to, when its map exists; else the first one. The stage arithmetic
// counts a map's stages in the stage table's ids, which the GamePlay scene hands it only when it
// is built: given none, every map reads as empty and the stage after any win as the next map's
// first (2.1, which has no map, so 1.1). They are handed over here first.
std::string PlayerNextStage() {
    const auto& table = game::GameData::Instance().staticCampaignStageData;
    if (game::MapUtils::StageIds().empty() && table) {
        std::vector<std::string> ids;
        for (const auto& row : *table) ids.push_back(row.stageNameId);
        game::MapUtils::SetStageIds(std::move(ids));
    }
    std::string id = game::CampaignProgress::CurrentProgressStageId();
    if (id.empty() || !engine::Resources::Exists("Map/" + id, engine::ResourceKind::Text)) return "1.1";
    return id;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "rushfire: %s\n", message.c_str());
    return 2;
}

// A copy of the player's profile folder for a replay to play on, removed when the program ends:
// a replay pays nothing into the real profile however often it runs.
class ReplayProfileCopy {
public:
    ~ReplayProfileCopy() {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    // The copy's folder, or empty with the reason in `why`.
    std::filesystem::path Make(const std::string& profileDirOrEmpty, std::string& why) {
        const std::filesystem::path source =
            profileDirOrEmpty.empty() ? engine::Preferences::DefaultFolder() : std::filesystem::path(profileDirOrEmpty);
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/rushfire-replay-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            why = "cannot make a folder for the replay's copy of the profile: " + std::string(std::strerror(errno));
            return {};
        }
        folder_ = pattern;
        std::error_code ec;
        if (std::filesystem::is_directory(source, ec))
            std::filesystem::copy(source, folder_, std::filesystem::copy_options::recursive, ec);
        if (ec) {
            why = "cannot copy the profile in '" + source.string() + "' for the replay: " + ec.message();
            return {};
        }
        return folder_;
    }

private:
    std::filesystem::path folder_;
};

bool EndsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

// The run's exit status once its screenshot is settled: a picture asked for and not written
// fails the run (status 1), whatever else it did.
int ScreenshotOutcome(const engine::CommandLine& cl, int code) {
    engine::ScreenshotRequest::Flush();
    if (!cl.Has("screenshot") || engine::ScreenshotRequest::Taken()) return code;
    std::fprintf(stderr, "rushfire: the screenshot '%s' could not be written\n", cl.Text("screenshot").c_str());
    return code == 0 ? 1 : code;
}

// Puts the profile, the engine and the scenes away, in that order, and hands back `code`.
int ShutDown(int code) {
    game::ProfileStartup::Shutdown();
    app::EngineSetup::Stop();
    engine::SceneManager::Shutdown();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    engine::CommandLine cl = MakeCommandLine();
    std::string error;
    if (!cl.Parse(argc, argv, error)) return Fail(error);
    if (cl.Has("help")) {
        std::fputs(cl.Usage("rushfire").c_str(), stdout);
        return 0;
    }
    engine::Log::SetVerbose(cl.Has("verbose"));
    int64_t frames = cl.Integer("frames", -1);
    if (cl.Has("frames") && frames < 0) return Fail("option --frames expects a number of 0 or more");
    int64_t seed = cl.Integer("seed", 1);
    if (seed < 0) return Fail("option --seed expects a number of 0 or more");
    if (cl.Has("screenshot") && !EndsWithPng(cl.Text("screenshot")))
        return Fail("option --screenshot writes PNG pictures: give a file name ending in .png, not '" +
                    cl.Text("screenshot") + "'");
    if (cl.Has("screenshot-frame") && !cl.Has("screenshot"))
        return Fail("option --screenshot-frame needs --screenshot");
    if (cl.Has("screenshot-frame") && cl.Integer("screenshot-frame") < 1)
        return Fail("option --screenshot-frame expects a frame number of 1 or more");
    if (cl.Has("demo") && cl.Text("demo") != "sandbox")
        return Fail("unknown demo '" + cl.Text("demo") + "' (known: sandbox)");
    if (cl.Has("demo") && cl.Has("stage")) return Fail("options --demo and --stage cannot be used together");
    if (cl.Has("title") && (cl.Has("stage") || cl.Has("demo") || cl.Has("replay")))
        return Fail("option --title cannot be used with --stage, --demo or --replay");
    if (cl.Has("difficulty") && !cl.Has("stage")) return Fail("option --difficulty needs --stage");
    // --bot without --stage: the built-in player goes from the title through the menus.
    const bool menuBot = cl.Has("bot") && !cl.Has("stage");
    if (cl.Has("stages") && !menuBot) return Fail("option --stages needs --bot without --stage");
    if (cl.Has("stages") && cl.Integer("stages") < 1) return Fail("option --stages expects a number of 1 or more");
    if (menuBot && (cl.Has("demo") || cl.Has("replay")))
        return Fail("option --bot without --stage cannot be used with --demo or --replay");
    if (cl.Has("difficulty")) {
        std::string d = cl.Text("difficulty");
        if (d != "normal" && d != "hard" && d != "crazy")
            return Fail("option --difficulty expects normal, hard or crazy, got '" + d + "'");
    }
    if (cl.Has("record") && cl.Has("replay")) return Fail("options --record and --replay cannot be used together");

    engine::ApplicationOptions options;
    options.headless = cl.Has("headless") || !HasDisplay();
    options.frames = frames;
    options.seed = static_cast<uint64_t>(seed);

    app::EngineOptions engineOptions;
    engineOptions.headless = options.headless;
    engineOptions.pictures = cl.Has("screenshot");
    engineOptions.assets = cl.Text("assets");
    if (!app::EngineSetup::Start(engineOptions)) return 1;
    options.headless = app::EngineSetup::headless();  // a window that failed to open runs headless
    app::StartupProbe::Arm(cl);

    // From here on the engine is up: failures shut it down before leaving.
    auto failRunning = [](const std::string& message, int code = 2) {
        Fail(message);
        return ShutDown(code);
    };
    if (cl.Has("replay")) {
        engine::ReplayHeader header = engine::Input::StartReplay(cl.Text("replay"), /*knownNamesOnly=*/true);
        if (!header.ok) return failRunning(header.error);
        options.seed = header.seed;
        if (!cl.Has("frames")) options.frames = static_cast<int64_t>(header.frames);
    }
    if (cl.Has("record") && !engine::Input::StartRecording(cl.Text("record"), options.seed))
        return failRunning("cannot record to '" + cl.Text("record") + "'");
    // A run with a window and no stage, demo or replay opens the title, as does --title.
    const bool title =
        cl.Has("title") || menuBot || (!options.headless && !cl.Has("stage") && !cl.Has("demo") && !cl.Has("replay"));
    // Every run opens the profile and loads every table and record once: the title's Login
    // scene does it while it shows the game's name; every other run does it here.
    if (title) {
        std::string profileDir = cl.Text("profile-dir");
        game::FlowStartup::SetDataLoader([profileDir] { return app::LoadPlayer(profileDir); });
    } else {
        std::string profileDir = cl.Text("profile-dir");
        static ReplayProfileCopy replayCopy;
        if (cl.Has("replay")) {
            std::string why;
            const std::filesystem::path copy = replayCopy.Make(profileDir, why);
            if (copy.empty()) return failRunning(why, 1);
            profileDir = copy.string();
        }
        if (!app::LoadPlayer(profileDir))
            return failRunning("the profile could not be loaded", 1);
        game::SoundManager::Init();
    }
    engine::Application::AddPauseListener([](bool paused) { game::ProfileStartup::OnPause(paused); });

    if (cl.Has("screenshot")) engine::ScreenshotRequest::Set(cl.Text("screenshot"), cl.Integer("screenshot-frame", 0));

    if (menuBot) {
        app::MenuRunOptions run;
        run.stages = static_cast<int>(cl.Integer("stages", 1));
        run.seed = options.seed;
        run.frames = options.frames;
        int code = app::RunMenus(run, options.headless ? nullptr : app::EngineSetup::platform());
        return ShutDown(ScreenshotOutcome(cl, code));
    }
    // Headless without a demo, a replay or the title, the program plays a stage: the one asked
    // for, or the one the player is up to.
    if (cl.Has("stage") || (!title && !cl.Has("demo") && !cl.Has("replay"))) {
        app::StageRunOptions run;
        run.stage = cl.Has("stage") ? cl.Text("stage") : PlayerNextStage();
        run.difficulty = cl.Text("difficulty", "normal");
        run.bot = cl.Has("bot");
        // Nobody can press anything in a run that has no window because there is no display:
        // the built-in player plays it, and the player is told how to play in a window.
        if (!cl.Has("stage") && !cl.Has("headless") && options.headless) {
            run.bot = true;
            std::printf("No display: the built-in player plays stage %s headless. To play yourself, run ./play on a "
                        "desktop, or under a virtual display: xvfb-run ./play\n",
                        run.stage.c_str());
            std::fflush(stdout);
        }
        run.seed = options.seed;
        run.frames = options.frames;
        int code = app::RunStage(run, options.headless ? nullptr : app::EngineSetup::platform());
        return ShutDown(ScreenshotOutcome(cl, code));
    }
    if (options.headless && options.frames < 0) options.frames = 600;

    std::string firstScene;
    if (title) {
        app::RegisterFrontEndScenes();
        firstScene = app::FirstFrontEndScene();
    } else {
        engine::SceneManager::RegisterScene("Root", [](engine::Scene&) {});
        firstScene = "Root";
    }
    app::RegisterSandboxDemo();
    if (cl.Has("demo")) firstScene = "Sandbox";
    engine::SceneManager::LoadSceneNow(firstScene);
    int code = engine::Application::Run(options, app::EngineSetup::platform());
    code = ScreenshotOutcome(cl, code);
    std::fprintf(stderr, "rushfire: ran %lld frames\n", static_cast<long long>(engine::Application::FramesRun()));
    return ShutDown(code);
}
