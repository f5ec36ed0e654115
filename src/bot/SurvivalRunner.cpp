#include "bot/SurvivalRunner.h"

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "bot/ArenaBotPlayer.h"
#include "bot/ScreenClicks.h"
#include "bot/StageRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "frontend/menu/MainMenu.h"
#include "frontend/tournament/HudTournamentRanking.h"
#include "frontend/tournament/TournamentClock.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/hud/UIController.h"
#include "gameplay/survival/SurvivalModeController.h"
#include "gameplay/survival/SurvivalRun.h"
#include "online/MasterInfo.h"
#include "profile/static/GameData.h"
#include "progression/tournament/TournamentSeason.h"
#include "soldier/DevazButtons.h"

namespace game {

namespace {

struct SurvivalWatch {
    bool running = true;
    bool bot = false;
    bool quitAfterEnd = true;
    bool ended = false;
    bool quit = false;
    int endFrames = 0;
};

// Starts the run from the guide for the built-in player, and keeps the result screen up for a
// while after the end.
class SurvivalWatcher : public engine::Component {
public:
    std::shared_ptr<SurvivalWatch> watch;

    void LateUpdate() override {
        SurvivalWatch* w = watch.get();
        if (w == nullptr || !w->running) return;
        UIController* ui = UIController::Current();
        if (w->ended || w->quit) {
            const bool shown = ui != nullptr && ui->hudSurvivalResult.IsShown();
            if (w->quitAfterEnd && (w->quit || shown) && ++w->endFrames >= StageRunner::kEndScreenFrames)
                engine::Application::Quit(0);
            return;
        }
        // A replay makes the recorded click itself; the built-in player clicks as a hand does.
        if (w->bot && ui != nullptr && ui->hudSurvivalGuide.IsShown() && !ScreenClicks::Pending() &&
            ui->canvas() != nullptr)
            ScreenClicks::Click(*ui->canvas(), SurvivalRunner::kGuideStart);
    }
    std::string_view TypeName() const override { return "SurvivalWatcher"; }
};

}  // namespace

std::string SurvivalRunResult::ToJsonLine() const {
    return engine::Format("{{\"result\":\"{0}\",\"arena\":{1},\"tournament\":{2},\"seed\":{3},\"frames\":{4}{5}}}",
                          {result, arena, std::string(tournament ? "true" : "false"), static_cast<long long>(seed),
                           static_cast<long long>(frames), survivalFields});
}

void SurvivalRunner::AttachBot(engine::Scene& scene) {
    scene.CreateGameObject("Bot")->AddComponent<ArenaBotPlayer>()->guideStartPath = kGuideStart;
}

bool SurvivalRunner::EnterTournament(std::string& why) {
    // The answer is waited for as the menu's wait overlay waits: until it comes or the service
    // gives up (an absent answer).
    MasterInfo& service = MasterInfo::Instance();
    std::optional<std::optional<MasterInfoResponse>> answer;
    service.StartGetData(true, [&answer](const std::optional<MasterInfoResponse>& r) { answer = r; });
    constexpr float kPollSeconds = 0.01f;
    while (!answer) {
        std::this_thread::sleep_for(std::chrono::duration<float>(kPollSeconds));
        service.Step(kPollSeconds);
    }
    if (!*answer) {
        why = MainMenu::kVerificationFailed;
        return false;
    }
    if ((*answer)->code == MasterInfoResponse::kTournamentClosed) {
        why = MainMenu::kUpdateToJoin;
        return false;
    }
    CheckTournamentDate(service);
    if (!MainMenu::IsAvailablePlayTournament()) {
        why = std::string("the tournament opens once stage ") + MainMenu::kTournamentStage + " is passed on Normal";
        return false;
    }
    TournamentEntry entry(TournamentSeason::Quote());
    if (entry.quote().kind == EntryQuote::Kind::Closed) {
        why = HudTournamentRanking::kExceededText;
        return false;
    }
    if (!entry.Charge()) {
        why = HudTournamentRanking::kNotEnoughGems;
        return false;
    }
    return true;
}

SurvivalRunResult SurvivalRunner::Run(const SurvivalRunSettings& settings, engine::Platform* platform) {
    SurvivalRunResult result;
    result.tournament = settings.tournament;
    result.seed = settings.seed;
    auto watch = std::make_shared<SurvivalWatch>();
    watch->bot = settings.bot;

    StaticValue::Init();
    StageRunner::RegisterGameComponents();
    GameData& data = GameData::Instance();
    data.mode = GameMode::Survival;
    data.survivalArena = settings.arena;
    // A replay plays a tournament run again without entering it: it is not charged again and adds
    // nothing to the season.
    data.isTournamentRun = false;
    if (settings.tournament && !engine::Input::IsReplaying()) {
        if (!EnterTournament(result.refused)) return result;
        data.isTournamentRun = true;
    }
    RegisterGamePlayScene();
    SurvivalRun::Install();
    engine::Random::SeedAll(settings.seed);  // the arena is drawn as the scene is built
    engine::SceneManager::LoadSceneNow(StaticValue::SCENE_GAME_PLAY);
    engine::Scene& scene = engine::SceneManager::ActiveScene();
    SurvivalModeController* mode = SurvivalRun::Attach(scene);
    result.built = mode != nullptr && mode->arena() != nullptr;
    if (!result.built) {
        engine::Log::Error("The survival run could not be set up");
        return result;
    }
    result.arena = mode->arenaNumber();
    scene.CreateGameObject("Buttons")->AddComponent<DevazButtons>();
    // A replay plays the recorded run's inputs, the built-in player's among them.
    if (settings.bot && !engine::Input::IsReplaying()) AttachBot(scene);
    scene.CreateGameObject("SurvivalWatcher")->AddComponent<SurvivalWatcher>()->watch = watch;
    watch->quitAfterEnd = !engine::Input::IsReplaying() && (settings.bot || settings.headless || platform == nullptr);

    std::weak_ptr<SurvivalWatch> weak = watch;
    // Leaving the GamePlay scene (the result screen's main menu, the quit) ends the program's run.
    engine::SceneManager::AddSceneLoadedListener([weak](engine::Scene&) {
        std::shared_ptr<SurvivalWatch> w = weak.lock();
        if (w == nullptr || !w->running) return;
        if (!w->ended) w->quit = true;
        engine::Application::Quit(0);
    });
    auto& bus = EventDispatcher::Instance();
    // Registered after the run object's own listener, so the mode has paid the run by now.
    ListenerToken endToken = bus.RegisterListener<EventID::GameEnd>(nullptr, [&result, watch](bool) {
        if (watch->ended) return;
        watch->ended = true;
        result.frames = engine::Application::FramesRun() + 1;
    });
    ListenerToken quitToken = bus.RegisterListener<EventID::QuitSurvivalSession>(nullptr, [&result, watch] {
        if (watch->ended || watch->quit) return;
        watch->quit = true;
        result.frames = engine::Application::FramesRun() + 1;
    });

    engine::ApplicationOptions options;
    options.headless = settings.headless || platform == nullptr;
    options.frames = settings.frames >= 0 ? settings.frames : kDefaultFrameLimit;
    options.seed = settings.seed;
    engine::Application::Run(options, options.headless ? nullptr : platform);
    if (watch->ended) {
        result.result = "dead";
    } else if (watch->quit) {
        result.result = "quit";
    } else {
        result.frames = engine::Application::FramesRun();
        // A window closed (or the program asked to stop) before the limit is no time-out.
        result.result = result.frames >= options.frames ? "timeout" : "quit";
    }
    result.survivalFields = SurvivalRun::ResultFields();
    bus.RemoveListener(EventID::GameEnd, endToken);
    bus.RemoveListener(EventID::QuitSurvivalSession, quitToken);
    engine::Input::Scripted().Clear();
    watch->running = false;
    return result;
}

}  // namespace game
