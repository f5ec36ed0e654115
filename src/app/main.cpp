// rushfire: the game's program. Parses the command line, puts the engine together and runs.
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/ContentVersion.h"
#include "app/EngineSetup.h"
#include "app/FrontEnd.h"
#include "app/MenuRun.h"
#include "app/PlayerStartup.h"
#include "app/RunPlan.h"
#include "app/ArenaDemo.h"
#include "app/PreviewDemo.h"
#include "app/SandboxDemo.h"
#include "app/StageRun.h"
#include "app/SurvivalPlay.h"
#include "app/StartupProbe.h"
#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputReplayer.h"
#include "engine/render/Screenshot.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "frontend/flow/FlowScenes.h"
#include "gameplay/campaign/CampaignProgress.h"
#include "gameplay/sound/SoundManager.h"
#include "gameplay/survival/SurvivalContent.h"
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
    cl.Define("record", K::Text, "FILE", "record the run (its options, seed and every input) to FILE");
    cl.Define("replay", K::Text, "FILE",
              "play the run recorded in FILE again (its options, seed and inputs), on a copy of the profile");
    cl.Define("replay-any-content", K::Switch, "",
              "replay a recording made with other content (assets) than this run reads, with a warning");
    cl.Define("title", K::Switch, "", "open the title and then the menu (the default with a window and no --stage)");
    cl.Define("stage", K::Text, "ID", "play campaign stage ID (\"1.1\") straight away");
    cl.Define("difficulty", K::Text, "D", "difficulty of --stage: normal, hard or crazy (default normal)");
    cl.Define("bot", K::Switch, "", "the built-in player plays the --stage run, or goes through the menus");
    cl.Define("stages", K::Integer, "N", "stages --bot without --stage plays through the menus (default 1)");
    cl.Define("no-spending", K::Switch, "",
              "the built-in player keeps what it earns (by default it spends it at the main menu, and after a --stage run)");
    cl.Define("demo", K::Text, "NAME", "play a demo scene (sandbox, preview, arena1 .. arena3)");
    cl.Define("survival", K::Switch, "", "play a survival run: waves on an arena until the soldier dies");
    cl.Define("arena", K::Text, "N", "arena of --survival (1 .. 3; default: one at random)");
    cl.Define("tournament", K::Switch, "", "the --survival run is a tournament run: its score goes to the season");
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

// A profile that was loaded and cannot be written is said once, on stderr: the run plays, and
// keeps nothing.
void ReportUnwritableProfile(const std::string& profileDirOrEmpty) {
    const game::ProfileStartupReport& report = game::ProfileStartup::Report();
    if (!report.loaded || report.writable) return;
    const std::string dir =
        profileDirOrEmpty.empty() ? engine::Preferences::DefaultFolder().string() : profileDirOrEmpty;
    std::fprintf(stderr, "rushfire: the profile folder '%s' cannot be written: this run's progress is not kept\n",
                 dir.c_str());
    std::fflush(stderr);
}

// A replay stops where its recording stops: the frame that hands out the last recorded input is
// the last one played, as it was in the recorded run (which ended by itself, at its frame limit,
// or by its window being closed).
class ReplayEnd : public engine::EngineSystem {
public:
    void FrameStart() override {
        if (engine::Input::ReplayFinished()) engine::Application::Quit(0);
    }
    int Order() const override { return -999; }  // right after the input system
};

// What the recording says for the run option `flag`, in the command line's words.
std::string RecordedFlag(const app::RunPlan& plan, const std::string& flag) {
    using M = app::RunPlan::Mode;
    const std::string kind = std::string(" (a ") + app::RunPlan::ModeText(plan.mode) + " run)";
    if (flag == "stage") return plan.mode == M::Stage ? "--stage " + plan.stage : "no --stage" + kind;
    if (flag == "difficulty")
        return plan.mode == M::Stage ? "--difficulty " + plan.difficulty : "no --difficulty" + kind;
    if (flag == "bot") {
        if (plan.mode == M::Menu) return "--bot without --stage";
        return plan.mode == M::Stage || plan.mode == M::Survival ? (plan.bot ? "--bot" : "no --bot") : "no --bot" + kind;
    }
    if (flag == "stages") return plan.mode == M::Menu ? "--stages " + std::to_string(plan.stages) : "no --stages" + kind;
    if (flag == "demo") return plan.mode == M::Demo ? "--demo " + plan.demo : "no --demo" + kind;
    if (flag == "title") return plan.mode == M::Title ? "--title" : "no --title" + kind;
    if (flag == "survival") return plan.mode == M::Survival ? "--survival" : "no --survival" + kind;
    if (flag == "arena") {
        if (plan.mode != M::Survival) return "no --arena" + kind;
        return plan.arena > 0 ? "--arena " + std::to_string(plan.arena) : "no --arena (an arena at random)";
    }
    if (flag == "tournament")
        return plan.mode == M::Survival ? (plan.tournament ? "--tournament" : "no --tournament") : "no --tournament" + kind;
    if (flag == "no-spending") return plan.spending ? "spending" : "--no-spending";
    if (flag == "frames") return plan.frames >= 0 ? "--frames " + std::to_string(plan.frames) : "no --frames";
    return "--seed " + std::to_string(plan.seed);
}

// A run option given with --replay must say what the recording says: the first one that does
// not is named, with what the recording has; empty when all agree.
std::string DisagreeingFlag(const engine::CommandLine& cl, const app::RunPlan& plan, const std::string& file) {
    using M = app::RunPlan::Mode;
    struct Check {
        const char* flag;
        bool agrees;
    };
    const Check checks[] = {
        {"stage", plan.mode == M::Stage && plan.stage == cl.Text("stage")},
        {"difficulty", plan.mode == M::Stage && plan.difficulty == cl.Text("difficulty")},
        {"bot", ((plan.mode == M::Stage || plan.mode == M::Survival) && plan.bot) || plan.mode == M::Menu},
        {"stages", plan.mode == M::Menu && plan.stages == cl.Integer("stages", 1)},
        {"demo", plan.mode == M::Demo && plan.demo == cl.Text("demo")},
        {"title", plan.mode == M::Title},
        {"survival", plan.mode == M::Survival},
        {"arena", plan.mode == M::Survival && std::to_string(plan.arena) == cl.Text("arena")},
        {"tournament", plan.mode == M::Survival && plan.tournament},
        {"no-spending", !plan.spending},
        {"frames", plan.frames == cl.Integer("frames", -1)},
        {"seed", static_cast<int64_t>(plan.seed) == cl.Integer("seed", 1)},
    };
    for (const Check& c : checks) {
        if (!cl.Has(c.flag) || c.agrees) continue;
        const bool isSwitch = std::string(c.flag) == "bot" || std::string(c.flag) == "title" ||
                              std::string(c.flag) == "no-spending" || std::string(c.flag) == "survival" ||
                              std::string(c.flag) == "tournament";
        const std::string given = std::string("--") + c.flag + (isSwitch ? "" : " " + cl.Text(c.flag));
        return "option " + given + " disagrees with the recording '" + file + "', which was recorded with " +
               RecordedFlag(plan, c.flag);
    }
    return {};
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
    if (cl.Has("frames") && cl.Integer("frames") < 0) return Fail("option --frames expects a number of 0 or more");
    if (cl.Has("seed") && cl.Integer("seed") < 0) return Fail("option --seed expects a number of 0 or more");
    if (cl.Has("screenshot") && !EndsWithPng(cl.Text("screenshot")))
        return Fail("option --screenshot writes PNG pictures: give a file name ending in .png, not '" +
                    cl.Text("screenshot") + "'");
    if (cl.Has("screenshot-frame") && !cl.Has("screenshot"))
        return Fail("option --screenshot-frame needs --screenshot");
    if (cl.Has("screenshot-frame") && cl.Integer("screenshot-frame") < 1)
        return Fail("option --screenshot-frame expects a frame number of 1 or more");
    if (cl.Has("demo") && cl.Text("demo") != "sandbox" && cl.Text("demo") != "preview" &&
        app::ArenaOfDemo(cl.Text("demo")).empty())
        return Fail("unknown demo '" + cl.Text("demo") + "' (known: sandbox, preview, arena1 .. arena3)");
    if (cl.Has("difficulty")) {
        std::string d = cl.Text("difficulty");
        if (d != "normal" && d != "hard" && d != "crazy")
            return Fail("option --difficulty expects normal, hard or crazy, got '" + d + "'");
    }
    if (cl.Has("stages") && cl.Integer("stages") < 1) return Fail("option --stages expects a number of 1 or more");
    if (cl.Has("record") && cl.Has("replay")) return Fail("options --record and --replay cannot be used together");
    if (cl.Has("replay-any-content") && !cl.Has("replay")) return Fail("option --replay-any-content needs --replay");

    const bool headlessAsked = cl.Has("headless") || !HasDisplay();
    const bool replaying = cl.Has("replay");
    const std::string replayFile = cl.Text("replay");
    // The run to play: from the command line, or as the recording says.
    app::RunPlan plan;
    engine::ReplayHeader recorded;
    // A headless run given nothing to play plays the stage the player is up to (known once the
    // profile is loaded); with no display at all, the built-in player plays it.
    bool playerNextStage = false;
    bool titleByDefault = false;  // a window and nothing asked for: the title, if the window opens
    if (replaying) {
        engine::InputReplayer reader;
        recorded = reader.Open(replayFile);
        if (!recorded.ok) return Fail(recorded.error);
        if (!recorded.HasArg("mode"))
            return Fail("the recording '" + replayFile + "' does not say which run it is (no 'arg mode' line)");
        if (!plan.Read(recorded, replayFile, error)) return Fail(error);
        if (std::string flag = DisagreeingFlag(cl, plan, replayFile); !flag.empty()) return Fail(flag);
    } else {
        if (cl.Has("demo") && cl.Has("stage")) return Fail("options --demo and --stage cannot be used together");
        if (cl.Has("title") && (cl.Has("stage") || cl.Has("demo")))
            return Fail("option --title cannot be used with --stage or --demo");
        if (cl.Has("difficulty") && !cl.Has("stage")) return Fail("option --difficulty needs --stage");
        const bool survival = cl.Has("survival");
        if (survival && (cl.Has("stage") || cl.Has("demo") || cl.Has("title")))
            return Fail("option --survival cannot be used with --stage, --demo or --title");
        if (cl.Has("arena") && !survival) return Fail("option --arena needs --survival");
        if (cl.Has("tournament") && !survival) return Fail("option --tournament needs --survival");
        if (survival && cl.Has("no-spending")) return Fail("option --no-spending cannot be used with --survival");
        // --bot without --stage: the built-in player goes from the title through the menus.
        const bool menuBot = cl.Has("bot") && !cl.Has("stage") && !survival;
        if (cl.Has("stages") && !menuBot) return Fail("option --stages needs --bot without --stage");
        if (cl.Has("no-spending") && !cl.Has("bot")) return Fail("option --no-spending needs --bot");
        if (menuBot && cl.Has("demo")) return Fail("option --bot without --stage cannot be used with --demo");
        using M = app::RunPlan::Mode;
        if (menuBot)
            plan.mode = M::Menu;
        else if (cl.Has("stage"))
            plan.mode = M::Stage;
        else if (survival)
            plan.mode = M::Survival;
        else if (cl.Has("demo"))
            plan.mode = M::Demo;
        else if (cl.Has("title"))
            plan.mode = M::Title;
        else if (!headlessAsked)
            titleByDefault = true;
        else
            playerNextStage = true;
        if (titleByDefault) plan.mode = M::Title;
        plan.stage = cl.Text("stage", "1.1");
        plan.difficulty = cl.Text("difficulty", "normal");
        plan.bot = cl.Has("bot") || (playerNextStage && !cl.Has("headless"));
        plan.stages = static_cast<int>(cl.Integer("stages", 1));
        plan.spending = !cl.Has("no-spending");
        plan.demo = cl.Text("demo", "sandbox");
        plan.tournament = cl.Has("tournament");
        plan.seed = static_cast<uint64_t>(cl.Integer("seed", 1));
        plan.frames = cl.Integer("frames", -1);
    }

    engine::ApplicationOptions options;
    options.headless = headlessAsked;
    options.frames = plan.frames;
    options.seed = plan.seed;

    app::EngineOptions engineOptions;
    engineOptions.headless = options.headless;
    engineOptions.pictures = cl.Has("screenshot");
    engineOptions.assets = cl.Text("assets");
    if (!app::EngineSetup::Start(engineOptions)) return 1;
    options.headless = app::EngineSetup::headless();  // a window that failed to open runs headless
    app::StartupProbe::Arm(cl);
    if (titleByDefault && options.headless) {
        // No window after all: nobody can press anything, so the built-in player plays the stage
        // the player is up to.
        plan.mode = app::RunPlan::Mode::Stage;
        playerNextStage = true;
        plan.bot = true;
    }

    // From here on the engine is up: failures shut it down before leaving.
    auto failRunning = [](const std::string& message, int code = 2) {
        Fail(message);
        return ShutDown(code);
    };
    // The arenas are known once the content is: --arena names one of them.
    if (!replaying && cl.Has("arena")) {
        const std::string a = cl.Text("arena");
        const int count = static_cast<int>(game::SurvivalContent::Arenas().size());
        int n = 0;
        const bool digits = !a.empty() && a.size() < 6 &&
                            std::all_of(a.begin(), a.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digits) n = std::stoi(a);
        if (!digits || n < 1 || n > count)
            return failRunning("option --arena expects the number of an arena (" + game::SurvivalContent::ArenaNumbers() +
                               "), got '" + a + "'");
        plan.arena = n;
    }
    if (replaying && plan.mode == app::RunPlan::Mode::Survival && plan.arena > static_cast<int>(game::SurvivalContent::Arenas().size()))
        return failRunning("the recording '" + replayFile + "' plays arena " + std::to_string(plan.arena) +
                           ", which does not exist (arenas: " + game::SurvivalContent::ArenaNumbers() + ")");
    // Recordings carry the content version; a replay of other content would not play the same run.
    std::string content;
    if (replaying || cl.Has("record")) content = app::ContentVersion(engine::Resources::Root());
    static ReplayEnd replayEnd;
    if (replaying) {
        const std::string was = recorded.HasArg("content") ? recorded.Arg("content") : "unknown";
        if (was != content) {
            const std::string what = "the recording '" + replayFile + "' was recorded with content version " + was +
                                     ", this build has " + content;
            if (!cl.Has("replay-any-content"))
                return failRunning(what + " (give --replay-any-content to replay it all the same)");
            std::fprintf(stderr, "rushfire: warning: %s: the replay may not play the recorded run\n", what.c_str());
        }
        engine::ReplayHeader header = engine::Input::StartReplay(replayFile, /*knownNamesOnly=*/true);
        if (!header.ok) return failRunning(header.error);
        engine::Runtime::AddSystem(&replayEnd);
    }
    using M = app::RunPlan::Mode;
    const bool title = plan.mode == M::Title || plan.mode == M::Menu;
    // Every run opens the profile and loads every table and record once: the title's Login
    // scene does it while it shows the game's name; every other run does it here. A replay
    // plays on a copy of the profile.
    std::string profileDir = cl.Text("profile-dir");
    static ReplayProfileCopy replayCopy;
    if (replaying) {
        std::string why;
        const std::filesystem::path copy = replayCopy.Make(profileDir, why);
        if (copy.empty()) return failRunning(why, 1);
        profileDir = copy.string();
    }
    if (title) {
        game::FlowStartup::SetDataLoader([profileDir] {
            const bool ok = app::LoadPlayer(profileDir);
            ReportUnwritableProfile(profileDir);
            return ok;
        });
    } else {
        if (!app::LoadPlayer(profileDir)) return failRunning("the profile could not be loaded", 1);
        ReportUnwritableProfile(profileDir);
        game::SoundManager::Init();
    }
    engine::Application::AddPauseListener([](bool paused) {
        game::ProfileStartup::OnPause(paused);
        engine::Input::NoteApplicationPause(paused);
    });

    if (playerNextStage) {
        plan.stage = PlayerNextStage();
        // Nobody can press anything in a run that has no window because there is no display:
        // the built-in player plays it, and the player is told how to play in a window.
        if (plan.bot) {
            std::printf("No display: the built-in player plays stage %s headless. To play yourself, run ./play on a "
                        "desktop, or under a virtual display: xvfb-run ./play\n",
                        plan.stage.c_str());
            std::fflush(stdout);
        }
    }
    if (cl.Has("record") && !engine::Input::StartRecording(cl.Text("record"), plan.seed, plan.Arguments(content)))
        return failRunning("cannot record to '" + cl.Text("record") + "'");

    if (cl.Has("screenshot")) engine::ScreenshotRequest::Set(cl.Text("screenshot"), cl.Integer("screenshot-frame", 0));

    engine::Platform* window = options.headless ? nullptr : app::EngineSetup::platform();
    if (plan.mode == M::Menu) {
        app::MenuRunOptions run;
        run.stages = plan.stages;
        run.spending = plan.spending;
        run.seed = plan.seed;
        run.frames = plan.frames;
        int code = app::RunMenus(run, window);
        return ShutDown(ScreenshotOutcome(cl, code));
    }
    if (plan.mode == M::Survival) {
        game::SurvivalRunSettings run;
        run.arena = plan.arena;
        run.tournament = plan.tournament;
        run.bot = plan.bot;
        run.seed = plan.seed;
        run.frames = plan.frames;
        int code = app::RunSurvival(run, window);
        return ShutDown(ScreenshotOutcome(cl, code));
    }
    if (plan.mode == M::Stage) {
        app::StageRunOptions run;
        run.stage = plan.stage;
        run.difficulty = plan.difficulty;
        run.bot = plan.bot;
        // The spending after the stage is a run of its own: a recording, its replay and a picture
        // are of the stage alone.
        run.spending = plan.bot && plan.spending && !replaying && !cl.Has("record") && !cl.Has("screenshot");
        run.seed = plan.seed;
        run.frames = plan.frames;
        int code = app::RunStage(run, window);
        return ShutDown(ScreenshotOutcome(cl, code));
    }
    // Headless, the title and the demos stop at 600 frames; a replay stops where its recording does.
    if (options.headless && options.frames < 0 && !replaying) options.frames = 600;

    std::string firstScene;
    if (plan.mode == M::Title) {
        app::RegisterFrontEndScenes();
        firstScene = app::FirstFrontEndScene();
    }
    app::RegisterSandboxDemo();
    app::RegisterPreviewDemo();
    if (plan.mode == M::Demo) firstScene = plan.demo == "preview" ? "PreviewDemo" : "Sandbox";
    if (plan.mode == M::Demo && !app::ArenaOfDemo(plan.demo).empty()) {
        app::RegisterArenaDemo(app::ArenaOfDemo(plan.demo));
        firstScene = "ArenaDemo";
    }
    engine::SceneManager::LoadSceneNow(firstScene);
    int code = engine::Application::Run(options, app::EngineSetup::platform());
    code = ScreenshotOutcome(cl, code);
    std::fprintf(stderr, "rushfire: ran %lld frames\n", static_cast<long long>(engine::Application::FramesRun()));
    return ShutDown(code);
}
