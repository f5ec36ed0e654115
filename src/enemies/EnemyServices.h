#pragma once
// What enemies, drops and spawners ask of the run around them: the stage being played, the
// soldier, the unit table, the groups projectiles live under, freezing, slow motion and the HUD.
// The defaults answer from the game data and the scene's unit registry (when it is a plain unit
// table), so enemies work in tests and tools without a run; the run provides its own
// implementation to its scene for the rest.
#include <functional>
#include <string>

#include "engine/core/SceneManager.h"
#include "foundation/GameEnums.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseUnit;

class EnemyServices : public engine::SceneProvided<EnemyServices> {
public:
    virtual ~EnemyServices() = default;

    virtual GameMode Mode() const;
    // The campaign stage ("1.1") and difficulty being played.
    virtual std::string StageId() const;
    virtual Difficulty CurrentDifficulty() const;
    // The soldier, or null: `player` when set, otherwise the first registered unit tagged
    // "Player".
    virtual BaseUnit* Player() const;
    // The active-unit table of the run; by default the scene's registry when it is a plain table.
    virtual void AddUnit(BaseUnit* unit);
    virtual void RemoveUnit(BaseUnit* unit);
    // Freezes (false) or releases (true) every unit of the run; nothing without a run.
    virtual void SetActiveAllUnits(bool /*active*/) {}
    // The survival mode's count of a wave's units.
    virtual void AddSurvivalUnit(BaseUnit* /*unit*/) {}
    // Parents of the run's projectiles and thrown grenades; null puts them at the scene root.
    virtual engine::GameObject* GroupBullet() const { return nullptr; }
    virtual engine::GameObject* GroupGrenade() const { return nullptr; }
    virtual engine::GameObject* GroupItem() const { return nullptr; }
    // The camera's slow motion; `done` runs when it ends. Without a camera it ends at once.
    virtual void ShowSlowMotion(float duration, std::function<void()> done);
    virtual void ActiveIngameUI(bool /*active*/) {}
    // The boss panel: the warning (which posts WarningBossDone when it has been shown; the
    // default posts it at once), the boss's health, and the boss music.
    virtual void WarningBoss();
    virtual void UpdateBossHP(float /*fraction*/) {}
    virtual void PlayBossMusic() {}
    // The coin magnet of the run's boosters.
    virtual bool IsAutoCollectCoin() const;

    // Map number of the current stage ("2.4" -> 2); 0 when it has none.
    int MapNumber() const;
    // The enemy level of a campaign stage at the current difficulty.
    int CampaignEnemyLevel() const;

    // The soldier when set (tests, tools); otherwise the run's, or the first unit tagged "Player".
    BaseUnit* player = nullptr;
};

}  // namespace game
