/*
 * Drives a run from the events of the scene. A handler for a step of the run first asks
 * RequestState for the move, and only when it is accepted changes the flags, freezes or releases
 * units and passes the event to the chosen mode. The unit table activeUnits_ is shared by lookups,
 * freezing and the enemy walks, and callbacks run over a copy of it so that they may change it.
 * The batch of profile saves follows InPlay, which is checked again on each accepted move and each
 * frame. Awake sets up services, listeners and mode in that order, and OnDestroy closes the batch
 * and withdraws the services.
 */
#include "gameplay/GameController.h"

#include <algorithm>

#include "soldier/DevazRun.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Templates.h"
#include "foundation/EventDispatcher.h"
#include "foundation/Singleton.h"
#include "foundation/StaticValue.h"
#include "gameplay/campaign/CampaignModeController.h"
#include "level/CameraFollow.h"
#include "level/Map.h"
#include "level/RunUnit.h"
#include "level/SlowMotion.h"
#include "profile/static/GameData.h"
#include "progression/rewards/ProfileStartup.h"
#include "units/BaseUnit.h"
#include "units/CombatServices.h"
#include "units/UnitDieData.h"

namespace game {

GameController* GameController::Current() {
    return Singleton<GameController>::Exists() ? Singleton<GameController>::Instance() : nullptr;
}

// The cast only serves to build a handle of the map's key type; the object itself is not changed
// here.
GameController::Key GameController::KeyOf(const engine::GameObject* object) {
    return Key(const_cast<engine::GameObject*>(object));
}

// Three sources in order: a `player` that has been set, then the run's soldier, then the default
// answer. A soldier that is not a BaseUnit fails the cast and also ends at the default.
BaseUnit* GameControllerEnemyServices::Player() const {
    if (player != nullptr) return player;
    if (auto* p = dynamic_cast<BaseUnit*>(run_.Player())) return p;
    return EnemyServices::Player();
}

// The unit is listed under its own game object, so a later removal or lookup must use that same
// object.
void GameControllerEnemyServices::AddUnit(BaseUnit* unit) {
    if (unit != nullptr) run_.AddUnit(unit->gameObject(), unit);
}

void GameControllerEnemyServices::RemoveUnit(BaseUnit* unit) {
    if (unit != nullptr) run_.RemoveUnit(unit->gameObject());
}

void GameControllerEnemyServices::SetActiveAllUnits(bool active) {
    run_.SetActiveAllUnits(active);
}

void GameControllerEnemyServices::AddSurvivalUnit(BaseUnit* unit) {
    if (BaseModeController* m = run_.modeController.Get()) m->AddUnit(unit);
}

void GameControllerLevelObjectServices::Explosion(engine::Vector2 p) {
    CombatServices::Current().SpawnParticleEffect(EffectObjectName::ExplosionBomb, {p.x, p.y, 0});
}

void GameControllerLevelObjectServices::PlaySfx(std::string_view sound, float decibel) {
    CombatServices::Current().PlaySfx(sound, decibel);
}

void GameControllerLevelObjectServices::AddShake(float amount, float duration) {
    CombatServices::Current().AddShake(amount, duration);
}

// Goes through the current enemy services instead of straight to the run, so units of level
// objects and of enemies enter the table by the same route.
void GameControllerLevelObjectServices::AddUnit(BaseUnit* unit) {
    EnemyServices::Current().AddUnit(unit);
}

void GameControllerLevelObjectServices::RemoveUnit(BaseUnit* unit) {
    EnemyServices::Current().RemoveUnit(unit);
}

void GameController::Awake() {
    Singleton<GameController>::Claim(this);
    // The services are provided before the mode is initialised, so a mode that asks the scene for
    // them in InitMode finds them.
    if (engine::Scene* scene = gameObject()->scene()) {
        scene->Provide<UnitRegistry>(this);
        scene->Provide<EnemyServices>(&enemyServices_, this);
        scene->Provide<LevelObjectServices>(&levelObjectServices_, this);
    }
    // The run's own listeners come first, so the finish and end of a run are gated here before
    // any mode hears of them.
    RegisterEvents();
    ChooseMode();
    if (BaseModeController* mode = modeController.Get()) {
        mode->SetEnabled(true);
        mode->InitMode();
    }
    // Set after InitMode, so the run begins as not started and paused whatever the mode did while
    // setting up. The booster, first wave or start event lifts the pause.
    IsGameStarted = false;
    IsPaused = true;
}

// Settles which controller runs the game and removes the other one. Slots already filled in the
// wrapper are kept, and the scene is searched only when at least one is empty.
void GameController::ChooseMode() {
    if (!modeControllerWrapper.campaignModeController.IsValid() ||
        !modeControllerWrapper.survivalModeController.IsValid()) {
        if (engine::Scene* scene = gameObject()->scene()) {
            for (BaseModeController* m : scene->FindObjectsOfType<BaseModeController>(true)) {
                // Sorting is by "campaign or not": a controller of any other kind lands in the
                // survival slot.
                auto& slot = m->ModeKind() == GameMode::Campaign ? modeControllerWrapper.campaignModeController
                                                                 : modeControllerWrapper.survivalModeController;
                // The first controller found for a slot wins; later ones of the same kind are
                // ignored.
                if (!slot.IsValid()) slot = engine::Handle<BaseModeController>(m);
            }
        }
    }
    GameMode mode = GameData::Instance().mode;
    auto& chosen = mode == GameMode::Campaign ? modeControllerWrapper.campaignModeController
                                              : modeControllerWrapper.survivalModeController;
    auto& other = mode == GameMode::Campaign ? modeControllerWrapper.survivalModeController
                                             : modeControllerWrapper.campaignModeController;
    // The references above treat an unknown mode as survival, so this check must come before they
    // are used. On return modeController stays empty and neither controller is destroyed.
    if (mode != GameMode::Campaign && mode != GameMode::Survival) {
        engine::Log::Error(engine::Format("No mode for game mode {0}", {static_cast<int>(mode)}));
        return;
    }
    modeController = chosen;
    // The comparison with `chosen` matters when both slots hold the same controller: without it
    // the mode about to run would be destroyed. The whole game object goes, not just the
    // component.
    if (BaseModeController* o = other.Get(); o != nullptr && o != chosen.Get()) engine::Destroy(o->gameObject());
    if (!chosen.IsValid())
        engine::Log::Info(engine::Format("No {0} mode controller in the scene", {std::string(EnumName(mode))}));
}

// Handlers that move the run return early when the move is refused, so a repeated or late event
// changes neither flags nor units and does not reach the mode.
void GameController::RegisterEvents() {
    auto& bus = EventDispatcher::Instance();
    bus.RegisterListener<EventID::SelectBoosterDone>(this, [this] {
        if (RequestState(RunState::Entering)) IsPaused = false;
    });
    bus.RegisterListener<EventID::StartFirstWave>(this, [this] {
        if (RequestState(RunState::Entering)) IsPaused = false;
    });
    // Clearing IsPaused here as well makes the start independent of the two events above, which
    // may not have come first. The mode is told last, when the flags already describe a running
    // game.
    bus.RegisterListener<EventID::GameStart>(this, [this] {
        if (!RequestState(RunState::Playing)) return;
        IsGameStarted = true;
        IsPaused = false;
        if (BaseModeController* m = modeController.Get()) m->StartGame();
    });
    // The state moves first, which closes the save batch, and the mode hears of the death only
    // after the units are frozen.
    bus.RegisterListener<EventID::PlayerDie>(this, [this] {
        if (!RequestState(RunState::Down)) return;
        IsPaused = true;
        SetActiveAllUnits(false);
        if (BaseModeController* m = modeController.Get()) m->OnPlayerDie();
    });
    // Shared by both ways of reviving. The clock and the physics step are both put back, since
    // slow motion may still be in force at the moment of death. The run stays in Reviving until
    // Update moves it on to Playing.
    auto revive = [this] {
        if (!RequestState(RunState::Reviving)) return;
        engine::Time::SetTimeScale(1);
        engine::Time::SetFixedDeltaTime(SlowMotion::kPhysicsStep);
        IsPaused = false;
        SetActiveAllUnits(true);
        if (BaseModeController* m = modeController.Get()) m->OnPlayerRevive();
    };
    bus.RegisterListener<EventID::ReviveByGem>(this, revive);
    bus.RegisterListener<EventID::ReviveByAds>(this, revive);
    bus.RegisterListener<EventID::FinishStage>(this, [this](float) {
        if (!RequestState(RunState::Finishing)) return;  // a second finish of the run
        IsPaused = true;
        // Enemies are shut down before the mode is told, so its finish handling starts with them
        // already inactive.
        DeactiveEnemies();
        if (BaseModeController* m = modeController.Get()) m->OnFinishStage();
    });
    bus.RegisterListener<EventID::GameEnd>(this, [this](bool isWin) {
        if (!RequestState(RunState::Ended)) return;  // a second end of the run
        if (BaseModeController* m = modeController.Get()) m->EndGame(isWin);
    });
    // Not tied to a run state: deaths are passed on to the map whatever the run is doing.
    bus.RegisterListener<EventID::UnitDie>(this, [this](const UnitDieData& d) { OnUnitDie(d.Unit()); });
}

bool GameController::RequestState(RunState to) {
    // Read before the attempt, so that the message below can name the state the run was in.
    RunState from = run_.state();
    if (run_.Enter(to)) {
        // Done inside the move and not left to the next frame: when the run leaves Playing, the
        // batch is closed before the caller goes on, and so before the mode handles the finish or
        // the end.
        UpdatePlaySaves();
        return true;
    }
    engine::Log::Info(engine::Format("Run stays {0}: no move to {1}",
                                     {std::string(RunStateName(from)), std::string(RunStateName(to))}));
    return false;
}

void GameController::Update() {
    // The soldier is back on its feet the frame after the revive.
    if (run_.state() == RunState::Reviving) RequestState(RunState::Playing);
    // Checked each frame because IsPaused and the time scale can change without a state move, for
    // example when a mode pauses by setting the scale to 0.
    UpdatePlaySaves();
}

bool GameController::InPlay() const {
    return run_.state() == RunState::Playing && !IsPaused && engine::Time::timeScale() > 0;
}

// Acts only on a change: playSaves_ itself remembers whether play was on at the last check.
// Calling it again in the same situation does nothing.
void GameController::UpdatePlaySaves() {
    const bool playing = InPlay();
    if (playing && !playSaves_ && ProfileManager::IsReady()) playSaves_.emplace(ProfileSaveBatch::Commit::InBackground);
    if (!playing && playSaves_) {
        // The batch is closed first, so that the flush below also covers the saves that were
        // waiting in it. If the state is still Playing, it was the flag or the clock that ended
        // play, which means a pause; any other state skips the wait.
        EndPlaySaves();
        // A pause: the game stands still, so it may wait for the disk.
        if (run_.state() == RunState::Playing && ProfileManager::IsReady()) ProfileManager::Flush();
    }
}

void GameController::EndPlaySaves() {
    if (!playSaves_) return;
    playSaves_.reset();  // the outermost batch hands what waited to the writer
}

// The map needs the run-unit side of the component. A unit without it, or a death with no map set,
// is passed over silently.
void GameController::OnUnitDie(engine::Component* unit) {
    Map* map = map_.Get();
    auto* runUnit = dynamic_cast<IRunUnit*>(unit);
    if (map != nullptr && runUnit != nullptr) map->OnUnitDie(*runUnit, unit);
}

// Lists a unit under its object. A second entry for the same object is logged and then overwrites
// the first. The cast to BaseUnit is made once here and kept, so walks over the table need not
// repeat it.
void GameController::AddUnit(engine::GameObject* object, engine::Component* unit) {
    if (object == nullptr) return;
    Key key = KeyOf(object);
    if (activeUnits_.count(key)) engine::Log::Error("[ADD UNIT] Key already exist: " + object->name());
    activeUnits_[key] =
        Entry{key, engine::Handle<engine::Component>(unit), object->name(), dynamic_cast<BaseUnit*>(unit)};
}

void GameController::RemoveUnit(engine::GameObject* object) {
    if (object == nullptr) return;
    // erase returns the number of entries removed, so 0 means the object was never listed or has
    // already been taken out.
    if (activeUnits_.erase(KeyOf(object)) == 0) engine::Log::Error("[REMOVE UNIT] Not found: " + object->name());
}

// An entry whose component has since been destroyed is treated like a missing one: it falls
// through to the log and gives null.
engine::Component* GameController::GetUnitComponent(const engine::GameObject* object) const {
    if (object != nullptr) {
        auto it = activeUnits_.find(KeyOf(object));
        if (it != activeUnits_.end())
            if (engine::Component* c = it->second.unit.Get()) return c;
    }
    engine::Log::Error(std::string("[GET UNIT] Not found: ") + (object ? object->name() : "null"));
    return nullptr;
}

BaseUnit* GameController::GetUnit(const engine::GameObject* object) const {
    if (object == nullptr) return nullptr;
    auto it = activeUnits_.find(KeyOf(object));
    // Casts the live component instead of returning the stored base pointer, so a destroyed unit
    // gives null and not a dangling pointer.
    return it == activeUnits_.end() ? nullptr : dynamic_cast<BaseUnit*>(it->second.unit.Get());
}

// Counts entries instead of taking the map's size, because an object destroyed without RemoveUnit
// leaves its entry behind.
int GameController::UnitCount() const {
    int n = 0;
    for (const auto& [k, e] : activeUnits_)
        if (e.object.IsValid() && e.unit.IsValid()) ++n;
    return n;
}

// Copies the handles, so changes to the map during a walk cannot invalidate the walk's iterator.
std::vector<GameController::Listed> GameController::Snapshot() const {
    std::vector<Listed> out;
    out.reserve(activeUnits_.size());
    for (const auto& [k, e] : activeUnits_) out.push_back({e.object, e.unit, e.base});
    return out;
}

// With A, B and C listed, a call for A that removes B makes the walk skip B and still reach C. A
// unit added during the walk is not visited, since it is not in the copy.
void GameController::ForEachListed(const std::function<void(engine::Component&, BaseUnit*)>& fn) const {
    for (const Listed& e : Snapshot()) {
        // Checked per call: an earlier call may have removed or destroyed this one.
        if (!e.object.IsValid() || !activeUnits_.count(e.object)) continue;
        // The stored base pointer may be used only after the handle has returned a live component;
        // it points into that same object.
        if (engine::Component* c = e.unit.Get()) fn(*c, e.base);
    }
}

void GameController::ForEachRegistered(const std::function<void(engine::Component&)>& fn) const {
    ForEachListed([&](engine::Component& c, BaseUnit*) { fn(c); });
}

void GameController::ForEachUnit(const std::function<void(BaseUnit&)>& fn) const {
    ForEachListed([&](engine::Component&, BaseUnit* u) {
        if (u != nullptr) fn(*u);
    });
}

// A unit counts as an enemy by the tag of its root object, so a component deeper in the hierarchy
// is recognised too. It must also be an IRunUnit.
void GameController::ForEachEnemy(const std::function<void(IRunUnit&)>& fn) {
    ForEachRegistered([&](engine::Component& c) {
        engine::GameObject* root = c.gameObject()->root();
        auto* u = dynamic_cast<IRunUnit*>(&c);
        if (u != nullptr && root != nullptr && root->CompareTag(StaticValue::TAG_ENEMY)) fn(*u);
    });
}

void GameController::CreateEnemyInZone(int packId) {
    // Packs belong to the campaign mode; without one in the scene a pack trigger does nothing.
    if (auto* campaign = dynamic_cast<CampaignModeController*>(modeController.Get())) {
        campaign->CreateEnemyInZone(packId);
        return;
    }
    engine::Log::Info(engine::Format("Enemy pack {0} requested", {packId}));
}

void GameController::SetActiveAllUnits(bool isActive) {
    // The walk reaches only the units listed now. The flag keeps the request, so that
    // IsFreezeAllUnits can answer for it later.
    freezeAll_ = !isActive;
    ForEachRegistered([&](engine::Component& c) {
        if (auto* u = dynamic_cast<IRunUnit*>(&c); u != nullptr && !u->IsBoat()) u->Holds().SetFrozen(!isActive);
    });
}

void GameController::DeactiveEnemies() {
    ForEachRegistered([&](engine::Component& c) {
        engine::GameObject* root = c.gameObject()->root();
        if (root == nullptr || !root->CompareTag(StaticValue::TAG_ENEMY)) return;
        // The run-unit interface is tried first and BaseUnit only as a fallback, so a unit that is
        // both is deactivated once.
        if (auto* u = dynamic_cast<IRunUnit*>(&c))
            u->Deactive();
        else if (auto* b = dynamic_cast<BaseUnit*>(&c))
            b->Deactive();
    });
}

engine::GameObject* GameController::GetEnemyPrefab(int id) {
    BaseModeController* m = modeController.Get();
    return m != nullptr ? m->GetEnemyPrefab(id) : nullptr;
}

Map* GameController::CampaignMap() const {
    return map_.Get();
}

// Links both ways: the run keeps a handle to the map, and the map gets this object as its run.
// Null just clears the handle.
void GameController::SetCampaignMap(Map* map) {
    map_ = engine::Handle<Map>(map);
    if (map != nullptr) map->SetRun(this);
}

void GameController::SetPlayer(engine::Component* unit) {
    player_ = engine::Handle<engine::Component>(unit);
}

engine::GameObject* GameController::CreatePlayer(engine::Vector2 position, engine::GameObject* parent) {
    // The soldier the player has equipped, at the level his record holds.
    const DevazLoadout loadout = DevazRun::Current().Loadout();
    // The id and level are stored before the template is looked up, so they describe the loadout
    // even if creation fails.
    playerDevazId = loadout.devazId;
    // A record with level 0 still gives a soldier of level 1.
    playerLevel = std::max(1, loadout.devazLevel);
    std::string path = engine::Format("{0}devaz_{1}", {StaticValue::PATH_DEVAZ, playerDevazId});
    engine::GameObject* go = engine::Templates::Instantiate(path, parent, position);
    if (go == nullptr) {
        engine::Log::Error("Cannot create the soldier from " + path);
        return nullptr;
    }
    // Takes the first component that is a BaseUnit or an IRunUnit; the order of the components
    // decides if there are several.
    engine::Component* unit = nullptr;
    for (const auto& c : go->components())
        if (dynamic_cast<BaseUnit*>(c.get()) != nullptr || dynamic_cast<IRunUnit*>(c.get()) != nullptr) {
            unit = c.get();
            break;
        }
    // The unit gets its id, level and position before its body joins the physics simulation. A
    // soldier that is only an IRunUnit skips this step but still becomes the player.
    if (auto* b = dynamic_cast<BaseUnit*>(unit)) b->Active(playerDevazId, playerLevel, position);
    if (auto* rb = go->GetComponent<engine::Rigidbody2D>()) rb->SetSimulated(true);
    SetPlayer(unit != nullptr ? unit : nullptr);
    if (CameraFollow* cam = CameraFollow::Current()) cam->SetTarget(go);
    AddUnit(go, unit);
    return go;
}

bool GameController::Leave(const std::string& sceneName) {
    // Checked before the state is touched, because after the move to Leaving the run would be
    // stopped with no scene to go to.
    if (!engine::SceneManager::HasScene(sceneName)) {
        engine::Log::Error("The run cannot leave for scene '" + sceneName + "': it is not registered");
        return false;
    }
    if (!RequestState(RunState::Leaving)) return false;
    engine::Time::SetTimeScale(1);
    SetActiveAllUnits(false);
    // The name is captured by copy, since the caller's string may be gone when the load runs after
    // the delay.
    InvokeRealtime("Leave", kLeaveFadeSeconds, [sceneName] { engine::SceneManager::LoadScene(sceneName); });
    return true;
}

void GameController::OnApplicationPause(bool /*paused*/) {
    // A run that is already paused, which includes one not yet begun or one where the soldier is
    // down, is left as it is.
    if (IsPaused) return;
    if (IsGameStarted)
        if (BaseModeController* m = modeController.Get()) m->PauseGame();  // the mode's pause screen
    CameraFollow* cam = CameraFollow::Current();
    if (cam != nullptr && cam->slowMotion() != nullptr && cam->slowMotion()->IsShowing())
        engine::Time::SetTimeScale(SlowMotion::kTimeScale);
}

void GameController::OnDestroy() {
    // Closed before AfterRun below, so the waiting saves have been handed over by the time the
    // profile's snapshot is dealt with.
    EndPlaySaves();
    // Takes back what Awake provided. Both service objects are members and end with this
    // component, so the scene must not keep pointers to them.
    if (engine::Scene* scene = gameObject()->scene()) {
        scene->Withdraw<UnitRegistry>(this);
        scene->Withdraw<EnemyServices>(&enemyServices_);
        scene->Withdraw<LevelObjectServices>(&levelObjectServices_);
    }
    // The run is left (after its end, or halfway): the profile's snapshot holds what it saved.
    ProfileStartup::AfterRun();
}

}  // namespace game
