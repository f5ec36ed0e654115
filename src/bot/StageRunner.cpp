#include "bot/StageRunner.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "bot/BotPlayer.h"
#include "bot/StageRunServices.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "gameplay/GameController.h"
#include "gameplay/GamePlayScene.h"
#include "level/CameraFollow.h"
#include "level/LevelComponents.h"
#include "level/Map.h"
#include "profile/static/GameData.h"
#include "soldier/Devaz.h"
#include "soldier/DevazButtons.h"
#include "units/UnitDieData.h"
#include "weapons/WeaponComponents.h"

namespace game {

namespace {

// Follows one stage run: its end, the soldier's progress and kills.
struct RunWatch {
    StageRunResult result;
    engine::Handle<Devaz> soldier;
    float spawnX = 0;
    bool ended = false;
};

RunWatch*& Watch() {
    static RunWatch* w = nullptr;
    return w;
}

// Samples the soldier every frame (after the units moved) and ends the frame loop at the end.
class RunWatcher : public engine::Component {
public:
    void LateUpdate() override {
        RunWatch* w = Watch();
        if (w == nullptr) return;
        if (Devaz* d = w->soldier.Get()) {
            w->result.distance = std::max(w->result.distance, d->transform().position().x - w->spawnX);
            w->result.shots = d->shotsFired;
            w->result.hp = d->stats.hp;
            w->result.highestCombo = std::max(w->result.highestCombo, d->combo.countComboKill);
        }
        w->result.frames = engine::Application::FramesRun() + 1;
    }
    std::string_view TypeName() const override { return "RunWatcher"; }
};

}  // namespace

std::string StageRunResult::ToJsonLine() const {
    // Written by hand so the numbers keep one spelling: integers, and the distance in hundredths.
    return engine::Format(
        "{{\"result\":\"{0}\",\"stage\":\"{1}\",\"difficulty\":\"{2}\",\"seed\":{3},\"frames\":{4},"
        "\"shots\":{5},\"distance\":{6:f2},\"kills\":{7},\"combo\":{8},\"hp\":{9:f1}}}",
        {result, stage, StageRunner::DifficultyText(difficulty), static_cast<long long>(seed),
         static_cast<long long>(frames), shots, distance, kills, highestCombo, hp});
}

void StageRunner::RegisterGameComponents() {
    RegisterLevelComponents();
    RegisterWeaponComponents();
    Devaz::RegisterComponents();
}

bool StageRunner::ParseDifficulty(const std::string& text, Difficulty& out) {
    if (text == "normal")
        out = Difficulty::Normal;
    else if (text == "hard")
        out = Difficulty::Hard;
    else if (text == "crazy")
        out = Difficulty::Crazy;
    else
        return false;
    return true;
}

const char* StageRunner::DifficultyText(Difficulty d) {
    switch (d) {
        case Difficulty::Hard:
            return "hard";
        case Difficulty::Crazy:
            return "crazy";
        default:
            return "normal";
    }
}

bool StageRunner::Build(const StageRunSettings& settings) {
    GameController* gc = GameController::Current();
    Map* map = gc != nullptr ? gc->CampaignMap() : nullptr;
    if (map == nullptr) {
        engine::Log::Error("Stage " + settings.stage + " has no map");
        return false;
    }
    engine::Scene& scene = engine::SceneManager::ActiveScene();
    scene.CreateGameObject("Buttons")->AddComponent<DevazButtons>();
    if (settings.bot) {
        BotPlayer* bot = scene.CreateGameObject("Bot")->AddComponent<BotPlayer>();
        bot->fireContinuously = settings.botFires;
    }
    scene.CreateGameObject("RunWatcher")->AddComponent<RunWatcher>();

    // The booster choice and the transport jet come later: the soldier walks in.
    gc->IsPaused = false;
    gc->RequestState(RunState::Entering);
    engine::GameObject* player = gc->CreatePlayer(map->playerSpawnPoint, nullptr);
    if (player == nullptr || player->GetComponent<Devaz>() == nullptr) {
        engine::Log::Error("The soldier could not be created");
        return false;
    }
    if (RunWatch* w = Watch()) {
        w->soldier = engine::Handle<Devaz>(player->GetComponent<Devaz>());
        w->spawnX = map->playerSpawnPoint.x;
    }
    gc->IsGameStarted = true;
    EventDispatcher::Instance().PostEvent<EventID::GameStart>(nullptr);
    return true;
}

StageRunResult StageRunner::Run(const StageRunSettings& settings, engine::Platform* platform) {
    RunWatch watch;
    watch.result.stage = settings.stage;
    watch.result.difficulty = settings.difficulty;
    watch.result.seed = settings.seed;
    Watch() = &watch;
    StageRunServices services;

    StaticValue::Init();
    RegisterGameComponents();
    GameData& data = GameData::Instance();
    data.mode = GameMode::Campaign;
    data.currentStage = StageData{settings.stage, settings.difficulty};
    services.loadout.isAutoFire = data.isAutoFire;
    RegisterGamePlayScene();
    engine::Random::SeedAll(settings.seed);  // the scene build draws too (coin carriers)
    engine::SceneManager::LoadSceneNow(StaticValue::SCENE_GAME_PLAY);
    watch.result.built = Build(settings);
    if (!watch.result.built) {
        Watch() = nullptr;
        return watch.result;
    }
    auto& bus = EventDispatcher::Instance();
    ListenerToken endToken = bus.RegisterListener<EventID::GameEnd>(nullptr, [&watch](bool isWin) {
        if (watch.ended) return;
        watch.ended = true;
        watch.result.result = isWin ? "win" : "lose";
        engine::Application::Quit(0);
    });
    ListenerToken killToken =
        bus.RegisterListener<EventID::UnitDie>(nullptr, [&watch](const UnitDieData&) { ++watch.result.kills; });

    engine::ApplicationOptions options;
    options.headless = settings.headless || platform == nullptr;
    options.frames = settings.frames >= 0 ? settings.frames : kDefaultFrameLimit;
    options.seed = settings.seed;
    engine::Application::Run(options, options.headless ? nullptr : platform);
    watch.result.frames = engine::Application::FramesRun();

    bus.RemoveListener(EventID::GameEnd, endToken);
    bus.RemoveListener(EventID::UnitDie, killToken);
    engine::Input::Scripted().Clear();
    Watch() = nullptr;
    return watch.result;
}

}  // namespace game
