#pragma once
// The boss arena: when the soldier walks in, the walls close, the camera is held between them
// and the boss warning shows; when the warning is done, this trigger (only while its arena is
// locked, and only once) brings in a new boss aimed at the soldier.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class BaseEnemy;

class TriggerPointBoss : public engine::Component {
public:
    std::string bossPrefab;
    int levelInNormal = 1;
    // The boss's health on Normal, as a share of its level's (easier first fights of a map).
    float hpScaleNormal = 1;
    std::string lockWallLeftName = "LockWallLeft", lockWallRightName = "LockWallRight";
    bool hasLockPointTop = false;
    engine::Vector2 lockPointTop{}, playerStandPosition{}, spawnPosition{}, basePosition{};
    bool isArenaLocked = false;
    bool isBossSpawned = false;

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void LockArena();
    void OnWarningBossDone();
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "TriggerPointBoss"; }

protected:
    // The variants' set-up of the boss before it is activated.
    virtual void PrepareBoss(BaseEnemy& boss);

private:
    engine::Collider2D* sensor_ = nullptr;
    engine::GameObject *wallLeft_ = nullptr, *wallRight_ = nullptr;
};

}  // namespace game
