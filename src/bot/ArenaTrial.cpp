/*
 * Plays a survival arena from scene load to result. Run starts a kill counter, calls Build, then
 * steps frames until the shared TrialState says the run is over. Build seeds the random streams,
 * loads the scene and arena, brings in the soldier and adds the wave driver last. The driver's
 * Update switches between countdown and wave, writing health, cleared waves and the ending into
 * that state, to which Run adds frames and kills. With waves set to 0 the driver releases nothing,
 * and ReleaseAll, Releasing and AliveEnemies let the caller run the fight.
 */
#include "bot/ArenaTrial.h"

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "bot/ArenaBotPlayer.h"
#include "bot/StageRunner.h"
#include "enemies/spawners/BaseSpawnLocation.h"
#include "enemies/spawners/MapSurvival.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "gameplay/GameController.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/StageRunServices.h"
#include "gameplay/survival/SurvivalContent.h"
#include "gameplay/survival/SurvivalRelease.h"
#include "level/CameraFollow.h"
#include "level/Map.h"
#include "profile/static/GameData.h"
#include "soldier/Devaz.h"
#include "soldier/DevazButtons.h"
#include "units/BaseUnit.h"
#include "units/UnitDieData.h"

namespace game {

namespace {

using SE = SurvivalEnemy;

// Game seconds before the first wave and between waves; Run's frame limit counts it too.
constexpr float kCountdownSeconds = 3;

// The enemy tag is looked for on the root object, not on the unit's own. Dead and inactive units
// do not count, and a living bomber does not hold a wave open.
bool CountedLiveEnemy(const BaseUnit& u) {
    const engine::GameObject* root = u.gameObject()->root();
    return !u.isDead && u.gameObject()->activeInHierarchy() && root != nullptr &&
           root->CompareTag(StaticValue::TAG_ENEMY) && u.id != static_cast<int>(SE::Bomber);
}

// What the run has come to, shared by the wave driver in the scene and the caller's loop.
struct TrialState {
    ArenaTrialSettings settings;
    ArenaTrialResult result;
    bool over = false;
};

// The waves: a countdown, then the wave's release one step per second of game time, until the
// wave is cleared; then the next countdown.
class ArenaWaveDriver : public engine::Component {
public:
    // Build fills these two in after adding the component; Update does nothing while either is
    // missing.
    std::shared_ptr<TrialState> state;
    engine::Handle<MapSurvival> arena;

    void Update() override {
        TrialState* s = state.get();
        MapSurvival* a = arena.Get();
        GameController* gc = GameController::Current();
        if (s == nullptr || s->over || a == nullptr || gc == nullptr) return;
        auto* soldier = dynamic_cast<BaseUnit*>(gc->Player());
        if (soldier != nullptr) {
            // Copied before the death check, so the result also has the health of the frame the
            // soldier died in.
            s->result.hp = soldier->stats.hp;
            s->result.maxHp = soldier->stats.maxHp;
        }
        // A soldier who is gone altogether ends the run just as a dead one does.
        if (soldier == nullptr || soldier->isDead) {
            Finish("dead");
            return;
        }
        const float dt = engine::Time::deltaTime();
        if (s->settings.waves <= 0) return;  // the caller releases what it wants
        // An empty release_ means the countdown is running; StartWave fills it.
        if (!release_) {
            countdown_ -= dt;
            if (countdown_ <= 0) StartWave();
            return;
        }
        waveClock_ += dt;
        // Catches up when a frame crosses more than one second: with timer_ at 0 and the clock at
        // 2.3, steps 1 and 2 both run now. No step number is skipped.
        while (waveClock_ >= static_cast<float>(timer_ + 1)) {
            ++timer_;
            StepRelease();
        }
        // A location may still have units to bring out that AliveEnemies cannot see yet, so a busy
        // one keeps the wave open.
        bool spawning = false;
        for (const auto& h : a->locations)
            if (const BaseSpawnLocation* l = h.Get(); l != nullptr && l->isSpawning) spawning = true;
        // Tested before the time limit, so a wave cleared on the very frame its time runs out
        // still counts. The timer_ check keeps a wave from being cleared within its first second.
        if (release_->Done() && !spawning && timer_ >= 1 && ArenaTrial::AliveEnemies() == 0) {
            // Emptying it sends Update back to the countdown on the next frame.
            release_.reset();
            ++s->result.wavesCleared;
            engine::Log::Info(engine::Format("Arena trial: wave {0} cleared at second {1}", {wave_, timer_}));
            if (s->result.wavesCleared >= s->settings.waves) {
                Finish("limit");
                return;
            }
            countdown_ = kCountdownSeconds;
        } else if (waveClock_ > s->settings.waveSeconds) {
            Finish("stalled");
        }
    }
    std::string_view TypeName() const override { return "ArenaWaveDriver"; }

private:
    void Finish(const char* end) {
        state->over = true;
        state->result.end = end;
    }
    void StartWave() {
        // Counts on from firstWave: starting at 5 with 2 cleared, this is wave 7.
        wave_ = state->settings.firstWave + state->result.wavesCleared;
        SurvivalWaveData data =
            SurvivalRules::GenerateWave(wave_, ArenaTrial::DefaultGroups(), engine::Random::Gameplay());
        // Kept because the later steps of the wave place units with the same level range.
        minLevel_ = data.minLevelUnit;
        maxLevel_ = data.maxLevelUnit;
        release_.emplace(data);
        waveClock_ = 0;
        timer_ = 0;
        // Step 0 goes out at once, so the loop in Update begins with step 1.
        StepRelease();
    }
    // Uses arena unchecked: it is reached only through Update, which has already tested it. The
    // views are rebuilt for each step because isSpawning changes as the locations work.
    void StepRelease() {
        MapSurvival* a = arena.Get();
        std::vector<SurvivalLocationView> views;
        for (const auto& h : a->locations)
            if (const BaseSpawnLocation* l = h.Get())
                views.push_back(SurvivalLocationView{l->id, l->isSpawning, l->noSpawnTypes});
        SurvivalReleaseStep step = release_->Step(timer_, views, engine::Random::Gameplay());
        for (const SurvivalPlacement& p : step.placed)
            a->AddUnitToSpawnLocation(p.unit, p.locationId, minLevel_, maxLevel_);
        // One call after all placements are queued; a step that places nothing starts nothing.
        if (!step.placed.empty()) a->Spawn();
    }

    std::optional<SurvivalRelease> release_;
    float countdown_ = kCountdownSeconds;
    // waveClock_ is the wave's exact age in seconds, timer_ the last step released.
    float waveClock_ = 0;
    int timer_ = 0;
    int wave_ = 0;
    int minLevel_ = 1, maxLevel_ = 1;
};

}  // namespace

// The doubled braces print as single ones. "waves" is the number cleared, not the number asked
// for; built and maxHp are left out.
std::string ArenaTrialResult::ToJsonLine(const ArenaTrialSettings& settings) const {
    return engine::Format(
        "{{\"arena\":{0},\"seed\":{1},\"end\":\"{2}\",\"waves\":{3},\"frames\":{4},\"kills\":{5},\"hp\":{6:f1}}}",
        {settings.arena, static_cast<long long>(settings.seed), end, wavesCleared, static_cast<long long>(frames),
         kills, hp});
}

SurvivalGroups ArenaTrial::DefaultGroups() {
    return SurvivalContent::LoadEnemyGroups();
}

bool ArenaTrial::Build(const ArenaTrialSettings& settings) {
    auto state = std::make_shared<TrialState>();
    state->settings = settings;
    StaticValue::Init();
    // The soldier's types refuse a second registration; the rest are registered once anyway.
    if (!engine::ComponentRegistry::Has("Devaz")) StageRunner::RegisterGameComponents();
    GameData::Instance().mode = GameMode::Survival;
    // The loadout is changed through this callback, so it must be registered before the scene
    // loads. It holds its own copy of the settings.
    RegisterGamePlayScene([settings](engine::Scene& scene) {
        DevazLoadout& l = scene.Service<StageRunServices>().loadout;
        if (settings.soldierLevel > 0) l.devazLevel = settings.soldierLevel;
        if (settings.gunLevel > 0) l.gunNormalLevel = settings.gunLevel;
        // Unlike the levels, 0 is a real request here: the soldier carries no grenades.
        if (settings.grenades >= 0) l.grenadeQuantity = settings.grenades;
        engine::Log::Info(
            engine::Format("Arena trial: soldier {0} level {1}, gun {2} level {3}, {4} grenades",
                           {l.devazId, l.devazLevel, l.gunNormalId, l.gunNormalLevel, l.grenadeQuantity}));
    });
    // Seeded just before the load, so the draws of the scene and of the waves follow from the
    // seed.
    engine::Random::SeedAll(settings.seed);
    engine::SceneManager::LoadSceneNow(StaticValue::SCENE_GAME_PLAY);
    engine::Scene& scene = engine::SceneManager::ActiveScene();
    GameController* gc = GameController::Current();
    const std::string path = engine::Format("Map/survival_{0}", {settings.arena});
    MapSurvival* arena = gc != nullptr ? MapSurvival::Load(path) : nullptr;
    if (arena == nullptr) {
        engine::Log::Error("Arena trial: " + path + " could not be built");
        return false;
    }
    arena->Init();
    if (CameraFollow* cam = CameraFollow::Current()) {
        cam->SetCameraSize(CameraFollow::kSurvivalSize);
        if (Map* m = arena->map.Get()) cam->SetInitialPoint(&m->cameraInitialPoint);
    }
    scene.CreateGameObject("Buttons")->AddComponent<DevazButtons>();
    // The start of the first wave, as the guide's start button makes it.
    EventDispatcher::Instance().PostEvent<EventID::StartFirstWave>(nullptr);
    engine::GameObject* soldier = gc->CreatePlayer(arena->PlayerSpawnPoint(), nullptr);
    if (soldier == nullptr) return false;
    gc->IsGameStarted = true;
    EventDispatcher::Instance().PostEvent<EventID::GameStart>(nullptr);
    if (engine::Component* p = gc->Player()) p->SetEnabled(true);
    if (settings.immortal)
        if (auto* d = dynamic_cast<Devaz*>(gc->Player())) d->HoldImmortal(ImmortalSource::Skill);
    if (settings.bot) scene.CreateGameObject("Bot")->AddComponent<ArenaBotPlayer>();
    // Added last, once arena and soldier exist; a Build that fails earlier leaves no driver
    // behind.
    auto* driver = scene.CreateGameObject("Waves")->AddComponent<ArenaWaveDriver>();
    driver->state = state;
    driver->arena = engine::Handle<MapSurvival>(arena);
    state->result.built = true;
    return true;
}

MapSurvival* ArenaTrial::Arena() {
    return engine::SceneManager::ActiveScene().FindObjectOfType<MapSurvival>();
}

// Returns how many units were queued, which is fewer than asked for when no location takes some of
// them; those are dropped, not retried.
int ArenaTrial::ReleaseAll(const std::vector<SurvivalEnemy>& units, int minLevel, int maxLevel) {
    MapSurvival* arena = Arena();
    if (arena == nullptr) return 0;
    int queued = 0;
    engine::Random& rng = engine::Random::Gameplay();
    for (SurvivalEnemy u : units) {
        // Asked again for each unit, as the ones queued before it may change the answer.
        std::vector<int> free = arena->GetLocationCanSpawnUnit(u);
        if (free.empty()) continue;
        arena->AddUnitToSpawnLocation(u, free[static_cast<size_t>(rng.Range(0, static_cast<int>(free.size())))],
                                      minLevel, maxLevel);
        ++queued;
    }
    arena->Spawn();
    return queued;
}

// The queue is checked as well as isSpawning, so a location with units waiting counts even when it
// is not spawning at that moment.
bool ArenaTrial::Releasing() {
    MapSurvival* arena = Arena();
    if (arena == nullptr) return false;
    for (const auto& h : arena->locations)
        if (const BaseSpawnLocation* l = h.Get(); l != nullptr && (l->isSpawning || !l->spawnUnits.empty()))
            return true;
    return false;
}

int ArenaTrial::AliveEnemies() {
    GameController* gc = GameController::Current();
    int n = 0;
    if (gc != nullptr) gc->ForEachUnit([&n](BaseUnit& u) { n += CountedLiveEnemy(u) ? 1 : 0; });
    return n;
}

ArenaTrialResult ArenaTrial::Run(const ArenaTrialSettings& settings) {
    auto& bus = EventDispatcher::Instance();
    int kills = 0;
    // Listens before Build, so no death is missed. Bombers count as kills here, though
    // AliveEnemies leaves them out. The handler writes to a local variable, so it must be removed
    // before Run returns.
    ListenerToken killToken = bus.RegisterListener<EventID::UnitDie>(nullptr, [&kills](const UnitDieData& d) {
        const BaseUnit* u = d.Unit();
        if (u != nullptr && u->gameObject()->root() != nullptr &&
            u->gameObject()->root()->CompareTag(StaticValue::TAG_ENEMY))
            ++kills;
    });
    ArenaTrialResult result;
    const ArenaWaveDriver* driver =
        Build(settings) ? engine::SceneManager::ActiveScene().FindObjectOfType<ArenaWaveDriver>() : nullptr;
    if (driver != nullptr) {
        // The run's state outlives the scene (a scene loaded by a frame would take the driver).
        std::shared_ptr<TrialState> state = driver->state;
        // Every wave stalls within its time, so a run that goes on past all of theirs has lost its
        // driver (or has no waves to play).
        const double limit = (settings.waves * (settings.waveSeconds + kCountdownSeconds + 2) + 10) * 60;
        // With the default settings the limit is (10 * (240 + 3 + 2) + 10) * 60 = 147600 frames;
        // with no waves it is 600.
        int64_t frames = 0;
        while (!state->over && static_cast<double>(frames) < limit) {
            engine::Runtime::Step(engine::Time::kDefaultFrameTime);
            ++frames;
            // Also called for the frame that ends the run.
            if (settings.onFrame) settings.onFrame(frames);
        }
        result = state->result;
        // The driver never finished, so the default "limit" must not stand.
        if (!state->over) result.end = "stalled";
        result.frames = frames;
    }
    // Set after the copy from state, which would overwrite it. After a failed Build, built stays
    // false while end still reads "limit", so check built first.
    result.kills = kills;
    bus.RemoveListener(EventID::UnitDie, killToken);
    return result;
}

}  // namespace game
