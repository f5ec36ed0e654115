#pragma once
// The flamethrower's flame: a trigger in front of him that burns every soldier inside it each
// `timeApplyDamage` seconds and slows him while he stays inside. The slow is added once per unit
// and taken off when he leaves or the flame goes out. It keeps burning while its owner plays his
// death, until the owner is deactivated, the soldier leaves the far circle or dies.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "units/ModifierData.h"

namespace game {

class BaseEnemy;
class BaseUnit;

class EnemyFlame : public engine::Component {
public:
    float timeApplyDamage = 0.5f;
    float slowPercent = 0;
    bool isActive = false;
    float lastTimeDealDamage = 0;
    std::vector<engine::Handle<BaseUnit>> victims;

    BaseEnemy* owner() const { return owner_; }
    // Lights the flame, reading its interval and slow from the owner's asset.
    void Active();
    void Deactive();
    ModifierData Slow() const;
    // The victims still alive and registered, as a snapshot (a victim may die mid-tick).
    std::vector<BaseUnit*> LiveVictims() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    std::string_view TypeName() const override { return "EnemyFlame"; }

private:
    void Remove(BaseUnit* unit);
    BaseEnemy* owner_ = nullptr;
};

}  // namespace game
