#pragma once
// What the soldier and the weapons ask of the run, answered from the GamePlay scene: the game
// controller, the camera and the campaign map. HUD calls are counted, not drawn, until the HUD
// exists. Installed for the life of one stage run.
#include "soldier/DevazRun.h"
#include "units/CombatServices.h"

namespace game {

class StageRunServices : public DevazRun, public CombatServices {
public:
    DevazLoadout loadout;

    StageRunServices();
    ~StageRunServices() override;

    // DevazRun.
    DevazLoadout Loadout() const override { return loadout; }
    GameMode Mode() const override;
    bool IsKnownGun(int gunId) const override;
    void SetPaused(bool paused) override;
    void SetActiveAllUnits(bool active) override;
    void ShowSlowMotion(float seconds) override;
    void ResetCameraToPlayer(engine::GameObject* player) override;
    std::optional<engine::Vector2> SpawnAndEndX() const override;

    // CombatServices.
    std::optional<CameraEdges> Edges() const override;
    void AddShake(float amount, float duration) override;
    std::optional<bool> IsSpecialGun(int gunId) const override { return gunId >= 100; }
    bool IsFreezeAllUnits() const override;
    // Resolves CombatServices::Mode and DevazRun::Mode to the same answer.
    GameMode RunMode() const;
};

}  // namespace game
