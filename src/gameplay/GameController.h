#pragma once
// The run object of the GamePlay scene: picks the mode, keeps the registry of live units (so
// projectiles and sensors find the unit behind a collider), holds the run flags and the run's
// state, and freezes or releases every unit at once. One per scene, reached as a singleton of
// its scene; it provides itself to its scene as the UnitRegistry and answers the enemies' and
// the level objects' questions about the run (EnemyServices, LevelObjectServices) for as long as
// it lives.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "enemies/EnemyServices.h"
#include "gameplay/BaseModeController.h"
#include "gameplay/RunState.h"
#include "level/MapRun.h"
#include "level/objects/LevelObjectServices.h"
#include "profile/prefs/ProfileManager.h"
#include "units/UnitRegistry.h"

namespace game {

class Map;
class BaseUnit;
class GameController;

// What enemies ask of the run, answered by its game controller: the soldier, the unit table and
// freezing; the rest as the defaults answer.
class GameControllerEnemyServices : public EnemyServices {
public:
    explicit GameControllerEnemyServices(GameController& run) : run_(run) {}
    BaseUnit* Player() const override;
    void AddUnit(BaseUnit* unit) override;
    void RemoveUnit(BaseUnit* unit) override;
    void SetActiveAllUnits(bool active) override;
    // Handed to the mode (the survival mode counts its wave's units).
    void AddSurvivalUnit(BaseUnit* unit) override;

private:
    GameController& run_;
};

// What level objects ask of the run: effects, sounds and shake through the run's combat services,
// the unit table through its enemy services; the fade as the default does it.
class GameControllerLevelObjectServices : public LevelObjectServices {
public:
    void Explosion(engine::Vector2 position) override;
    void PlaySfx(std::string_view sound, float decibel) override;
    void AddShake(float amount, float duration) override;
    void AddUnit(BaseUnit* unit) override;
    void RemoveUnit(BaseUnit* unit) override;
};

class GameController : public engine::Component, public UnitRegistry, public MapRun {
public:
    static constexpr float kLeaveFadeSeconds = 2.0f;

    engine::Handle<BaseModeController> modeController;
    ModeControllerWrapper modeControllerWrapper;
    int PlayTime = 0;
    bool IsGameStarted = false;
    bool IsPaused = true;
    // The soldier template "Devaz/devaz_<id>" and its level: the run's loadout (the player's
    // records) when the soldier is created.
    int playerDevazId = 0;
    int playerLevel = 1;

    // The run of the active scene; null while it has none (never creates one).
    static GameController* Current();

    // Registry. A second registration under one object replaces the first (logged).
    void AddUnit(engine::GameObject* object, engine::Component* unit);
    void RemoveUnit(engine::GameObject* object);
    // The unit component under the object, or null (logged as not found).
    engine::Component* GetUnitComponent(const engine::GameObject* object) const;
    int UnitCount() const;
    // UnitRegistry: the same lookup for projectiles and sensors (quiet), and a walk over a
    // snapshot, so units may leave while it runs.
    BaseUnit* GetUnit(const engine::GameObject* object) const override;
    void ForEachUnit(const std::function<void(BaseUnit&)>& fn) const override;
    void ForEachRegistered(const std::function<void(engine::Component&)>& fn) const;
    // MapRun.
    void ForEachEnemy(const std::function<void(IRunUnit&)>& fn) override;
    void CreateEnemyInZone(int packId) override;

    // Freezes (false) or releases (true) every unit but the boat. Freezing is its own hold: a
    // unit's enabled flag and its stun are left as they are.
    void SetActiveAllUnits(bool isActive);
    bool IsFreezeAllUnits() const { return freezeAll_; }
    void DeactiveEnemies();

    engine::GameObject* GetEnemyPrefab(int id);
    Map* CampaignMap() const;
    void SetCampaignMap(Map* map);
    engine::Component* Player() const { return player_.Get(); }
    void SetPlayer(engine::Component* unit);
    // Creates the soldier from its template at `position` under `parent` (none: free), registers
    // it and makes it the camera's target. Null when the template is missing (logged).
    engine::GameObject* CreatePlayer(engine::Vector2 position, engine::GameObject* parent);

    RunState state() const { return run_.state(); }
    // Moves the run on; refused moves are logged at Info and change nothing.
    bool RequestState(RunState to);
    // Menu or retry: normal speed, every unit frozen, the scene is loaded after the fade. A scene
    // that is not registered is refused (logged, false): the run goes on as it was.
    bool Leave(const std::string& sceneName);
    // While the run is played (Playing, not paused, the clock running) the profile's saves wait in one batch, so
    // no frame of play waits on the disk; leaving play (going down, the end, leaving) hands them
    // to the store's writer without waiting, and a pause (the game stopped, nothing to keep
    // smooth) waits until they are on disk. A crash loses at most what was used since, never a
    // payment or a reward: those commit at once. The end of a run lets go of the batch before
    // its results.
    void EndPlaySaves();
    bool HoldsPlaySaves() const { return playSaves_.has_value(); }
    // The run is being played: Playing, not paused, and the clock running (a pause screen
    // stops it; slow motion is still play).
    bool InPlay() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    std::string_view TypeName() const override { return "GameController"; }

private:
    struct Entry {
        engine::Handle<engine::GameObject> object;
        engine::Handle<engine::Component> unit;
        std::string name;
        BaseUnit* base = nullptr;  // the unit as a BaseUnit (null when it is none), valid while `unit` is
    };
    struct Listed {
        engine::Handle<engine::GameObject> object;
        engine::Handle<engine::Component> unit;
        BaseUnit* base;
    };
    using Key = engine::Handle<engine::GameObject>;
    static Key KeyOf(const engine::GameObject* object);
    std::vector<Listed> Snapshot() const;
    // Calls `fn` with each unit still listed and alive when its turn comes.
    void ForEachListed(const std::function<void(engine::Component&, BaseUnit*)>& fn) const;
    void ChooseMode();
    void RegisterEvents();
    void OnUnitDie(engine::Component* unit);
    void UpdatePlaySaves();

    GameControllerEnemyServices enemyServices_{*this};
    GameControllerLevelObjectServices levelObjectServices_;
    std::map<Key, Entry> activeUnits_;
    RunStateMachine run_;
    bool freezeAll_ = false;
    std::optional<ProfileSaveBatch> playSaves_;
    engine::Handle<engine::Component> player_;
    engine::Handle<Map> map_;
};

}  // namespace game
