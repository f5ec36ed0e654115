#include "bot/StageRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "bot/BotPlayer.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyRoster.h"
#include "enemies/bosses/BaseBoss.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "gameplay/GameController.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/StageRunServices.h"
#include "gameplay/campaign/CampaignModeController.h"
#include "gameplay/campaign/CampaignRun.h"
#include "level/CameraFollow.h"
#include "level/LevelComponents.h"
#include "level/Map.h"
#include "level/MapData.h"
#include "level/Zone.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"
#include "profile/static/SO_WeaponStats.h"
#include "soldier/Devaz.h"
#include "soldier/DevazButtons.h"
#include "units/BaseUnit.h"
#include "units/UnitDieData.h"
#include "vehicles/RideRoster.h"
#include "weapons/WeaponComponents.h"

namespace game {

namespace {

// Follows one stage run: its end, the soldier's progress and kills. Shared by the run and its
// watcher in the scene, which may outlive the run.
struct RunWatch {
    StageRunResult result;
    bool running = true;       // the stage run is still in its frame loop
    bool quitAfterEnd = true;  // headless and built-in runs leave the end screen by themselves
    float spawnX = 0;
    bool ended = false;
    int endFrames = 0;
    // Where the run stands, sampled every frame until it ends: it explains a run that ends
    // without a win or a loss.
    StageRunEnding standing;
    ForwardClock forward;
    engine::Vector2 soldierAt{};  // where the soldier was last seen
    bool bossSeen = false;
    int64_t diskWrites = ProfileManager::DiskWrites() - ProfileManager::PaidWrites();
    int64_t paidWrites = ProfileManager::PaidWrites();
    bool wasPlaying = false;
    std::optional<std::chrono::steady_clock::time_point> lastFrame;

    // A new attempt of the same stage (a retry): the line then tells of this attempt only.
    void NewAttempt() {
        StageRunResult fresh;
        fresh.stage = result.stage;
        fresh.difficulty = result.difficulty;
        fresh.seed = result.seed;
        fresh.built = result.built;
        fresh.attempt = result.attempt + 1;
        result = fresh;
        ended = false;
        endFrames = 0;
        standing = StageRunEnding{};
        forward = ForwardClock{};
        soldierAt = {};
        bossSeen = false;
    }

    // The map's zone, the soldier, the enemies and the boss as they are now.
    void SampleStanding(GameController& gc) {
        StageRunEnding& s = standing;
        const double now = engine::Time::unscaledTime();
        if (Map* map = gc.CampaignMap()) {
            s.zone = map->CurrentZoneId;
            const Zone* zone = map->GetCurrentZone();
            s.wayShut = zone != nullptr && zone->IsWallEndShown();
            s.mainLeft = map->remainingMainUnit;
            s.boss = map->isFinishedByBoss ? "not met" : "none";
        }
        auto* soldier = dynamic_cast<BaseUnit*>(gc.Player());
        s.soldier = soldier == nullptr ? "none" : soldier->isDead ? "dead" : "alive";
        if (soldier != nullptr) {
            soldierAt = soldier->transform().position();
            s.x = soldierAt.x;
            forward.Sample(s.x, now);
        }
        s.stalled = static_cast<float>(forward.SecondsSince(now));
        s.enemies = 0;
        const BaseBoss* boss = nullptr;
        float nearest = 0;
        gc.ForEachUnit([&](BaseUnit& u) {
            const engine::GameObject* root = u.gameObject()->root();
            if (u.isDead || !u.gameObject()->activeInHierarchy() || root == nullptr ||
                !root->CompareTag(StaticValue::TAG_ENEMY))
                return;
            const engine::Vector2 d = u.transform().position() - soldierAt;
            if (s.enemies == 0 || d.x * d.x + d.y * d.y < nearest) {
                nearest = d.x * d.x + d.y * d.y;
                s.nearestDx = d.x;
                s.nearestDy = d.y;
            }
            ++s.enemies;
            if (boss == nullptr) boss = dynamic_cast<const BaseBoss*>(&u);
        });
        bossSeen = bossSeen || boss != nullptr;
        if (boss != nullptr) {
            s.boss = "alive";
            s.bossHp = boss->HpPercent();
        } else if (bossSeen) {
            s.boss = "dead";
        }
    }
};

// Samples the soldier every frame (after the units moved); after the end it keeps the end screen
// up for a while. Leaving the scene for a new GamePlay scene (retry) starts a new attempt; for any
// other scene it ends the program's run (see StageRunner::Run).
class RunWatcher : public engine::Component {
public:
    std::shared_ptr<RunWatch> watch;

    void LateUpdate() override {
        RunWatch* w = watch.get();
        if (w == nullptr || !w->running) return;
        // One frame is the time from one of these calls to the next; the end screen's are not
        // the run's.
        const auto now = std::chrono::steady_clock::now();
        if (w->lastFrame && w->endFrames == 0) {
            const double ms = std::chrono::duration<double, std::milli>(now - *w->lastFrame).count();
            w->result.slowestFrameMs = std::max(w->result.slowestFrameMs, ms);
        }
        w->lastFrame = now;
        // A frame of the run in which a payment or a reward was committed waited for it.
        const int64_t paid = ProfileManager::PaidWrites();
        if (paid != w->paidWrites && w->endFrames == 0) ++w->result.paidWaits;
        w->paidWrites = paid;
        if (w->ended) {
            if (w->quitAfterEnd && ++w->endFrames >= StageRunner::kEndScreenFrames) engine::Application::Quit(0);
            return;
        }
        GameController* gc = GameController::Current();
        if (auto* d = gc != nullptr ? dynamic_cast<Devaz*>(gc->Player()) : nullptr) {
            w->result.distance = std::max(w->result.distance, d->transform().position().x - w->spawnX);
            w->result.shots = d->shotsFired;
            w->result.hp = d->stats.hp;
            w->result.damageTaken = d->damageTaken;
            w->result.highestCombo = std::max(w->result.highestCombo, d->combo.countComboKill);
        }
        if (gc != nullptr) w->SampleStanding(*gc);
        // A frame of play (not paused, not down, not ended) in which the profile was written
        // waited on the disk.
        const int64_t writes = ProfileManager::DiskWrites() - paid;
        if (writes != w->diskWrites && w->wasPlaying) ++w->result.diskWaits;
        w->diskWrites = writes;
        w->wasPlaying = gc != nullptr && gc->InPlay();
        w->result.frames = engine::Application::FramesRun() + 1;
    }
    std::string_view TypeName() const override { return "RunWatcher"; }
};

}  // namespace

std::string StageRunResult::ToJsonLine() const {
    std::string campaign = campaignFields;
    if (!profileKept) {
        const std::string claim = "\"progressSaved\":true";
        if (const size_t at = campaign.find(claim); at != std::string::npos)
            campaign.replace(at, claim.size(), "\"progressSaved\":false");
        campaign += ",\"saved\":false";
    }
    // Written by hand so the numbers keep one spelling: integers, and the distance in hundredths.
    return engine::Format(
        "{{\"result\":\"{0}\",\"stage\":\"{1}\",\"difficulty\":\"{2}\",\"seed\":{3},\"frames\":{4},"
        "\"shots\":{5},\"distance\":{6:f2},\"kills\":{7},\"combo\":{8},\"hp\":{9:f1},\"damageTaken\":{10:f1}"
        "{11}{12}{13}{14}{15}{16}}}",
        {result, stage, StageRunner::DifficultyText(difficulty), static_cast<long long>(seed),
         static_cast<long long>(frames), shots, distance, kills, highestCombo, hp, damageTaken,
         attempt > 1 ? engine::Format(",\"attempt\":{0}", {attempt}) : std::string(), campaign,
         ending ? ending->JsonFields() : std::string(),
         diskWaits > 0 ? engine::Format(",\"diskWaits\":{0}", {static_cast<long long>(diskWaits)}) : std::string(),
         paidWaits > 0 ? engine::Format(",\"paidWaits\":{0}", {static_cast<long long>(paidWaits)}) : std::string(),
         slowestFrameMs > 0 ? engine::Format(",\"slowestFrameMs\":{0:f2}", {slowestFrameMs}) : std::string()});
}

void StageRunner::RegisterGameComponents() {
    RegisterLevelComponents();
    RegisterWeaponComponents();
    RegisterEnemyComponents();
    Devaz::RegisterComponents();
    RegisterRideComponents();  // after the enemies: the rides are placed after the map's other objects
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

namespace {
bool BuildRun(const StageRunSettings& settings, const std::shared_ptr<RunWatch>& watch) {
    GameController* gc = GameController::Current();
    Map* map = gc != nullptr ? gc->CampaignMap() : nullptr;
    if (map == nullptr) {
        engine::Log::Error("Stage " + settings.stage + " has no map");
        return false;
    }
    engine::Scene& scene = engine::SceneManager::ActiveScene();
    if (CampaignRun::Attach(scene) == nullptr) {
        engine::Log::Error("Stage " + settings.stage + " has no campaign mode");
        return false;
    }
    scene.CreateGameObject("Buttons")->AddComponent<DevazButtons>();
    // A replay plays the recorded run's inputs, the built-in player's among them: it does not
    // play again.
    if (settings.bot && !engine::Input::IsReplaying()) {
        BotPlayer* bot = scene.CreateGameObject("Bot")->AddComponent<BotPlayer>();
        bot->fireContinuously = settings.botFires;
    }
    auto* watcher = scene.CreateGameObject("RunWatcher")->AddComponent<RunWatcher>();
    watcher->watch = watch;
    if (watch != nullptr) watch->spawnX = map->playerSpawnPoint.x;
    return true;
}
}  // namespace

bool StageRunner::Build(const StageRunSettings& settings) {
    return BuildRun(settings, nullptr);
}

StageRunResult StageRunner::Run(const StageRunSettings& settings, engine::Platform* platform) {
    auto shared = std::make_shared<RunWatch>();
    RunWatch& watch = *shared;
    watch.result.stage = settings.stage;
    watch.result.difficulty = settings.difficulty;
    watch.result.seed = settings.seed;

    StaticValue::Init();
    RegisterGameComponents();
    GameData& data = GameData::Instance();
    data.mode = GameMode::Campaign;
    data.currentStage = StageData{settings.stage, settings.difficulty};
    // The GamePlay scene makes the run's services as it is built, each attempt with the loadout
    // the profile holds then (a retry after spending grenades).
    RegisterGamePlayScene();
    CampaignRun::Install();
    engine::Random::SeedAll(settings.seed);  // the scene build draws too (coin carriers)
    engine::SceneManager::LoadSceneNow(StaticValue::SCENE_GAME_PLAY);
    watch.result.built = BuildRun(settings, shared);
    if (!watch.result.built) {
        watch.running = false;
        return watch.result;
    }
    // A replay ends where its recording ends, as the recorded run did: it does not leave the end
    // screen by itself.
    watch.quitAfterEnd = !engine::Input::IsReplaying() && (settings.bot || settings.headless || platform == nullptr);
    // Leaving the GamePlay scene: retry builds a new one, which is a new attempt of the stage;
    // any other scene ends the program's run. Scene listeners stay for the process, so this one
    // holds the run weakly and does nothing once the run is over.
    std::weak_ptr<RunWatch> weak = shared;
    engine::SceneManager::AddSceneLoadedListener([weak, settings](engine::Scene& scene) {
        std::shared_ptr<RunWatch> w = weak.lock();
        if (w == nullptr || !w->running) return;
        if (scene.name() != StaticValue::SCENE_GAME_PLAY) {
            w->standing.why = "left for scene " + scene.name();
            engine::Application::Quit(0);
            return;
        }
        w->NewAttempt();
        engine::Log::Info(engine::Format("Stage {0}: attempt {1}", {settings.stage, w->result.attempt}));
        if (!BuildRun(settings, w)) {
            w->standing.why = "retry not set up";
            engine::Application::Quit(1);
        }
    });
    auto& bus = EventDispatcher::Instance();
    // Registered after the run object's own listener, so the mode has paid the run by now.
    ListenerToken endToken = bus.RegisterListener<EventID::GameEnd>(nullptr, [&watch](bool isWin) {
        if (watch.ended) return;
        watch.ended = true;
        watch.result.result = isWin ? "win" : "lose";
        watch.result.frames = engine::Application::FramesRun() + 1;
    });
    ListenerToken killToken =
        bus.RegisterListener<EventID::UnitDie>(nullptr, [&watch](const UnitDieData&) { ++watch.result.kills; });

    engine::ApplicationOptions options;
    options.headless = settings.headless || platform == nullptr;
    options.frames = settings.frames >= 0 ? settings.frames : kDefaultFrameLimit;
    options.seed = settings.seed;
    engine::Application::Run(options, options.headless ? nullptr : platform);
    if (!watch.ended) {
        watch.result.frames = engine::Application::FramesRun();
        const bool limit = watch.result.frames >= options.frames;
        if (watch.standing.why.empty()) watch.standing.why = limit ? "frame limit" : "quit";
        // A window closed (or the program asked to stop) before the limit is no time-out.
        if (!limit && watch.standing.why == "quit") watch.result.result = "quit";
        watch.result.ending = watch.standing;
    }
    if (CampaignModeController* mode = CampaignModeController::Current()) {
        const CampaignRunOutcome& out = mode->outcome();
        watch.result.coinsPaid = out.coinsPaid;
        watch.result.stars = out.stars;
        watch.result.progressSaved = out.progressSaved;
    }
    watch.result.campaignFields = CampaignRun::ResultFields();

    bus.RemoveListener(EventID::GameEnd, endToken);
    bus.RemoveListener(EventID::UnitDie, killToken);
    engine::Input::Scripted().Clear();
    watch.running = false;
    return watch.result;
}

}  // namespace game
