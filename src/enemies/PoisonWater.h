#pragma once
// A pool of poison in a level: every unit standing in it (soldier or enemy, not one riding a
// vehicle) takes `damagePerSecond` each `timeApplyDamage` seconds. A unit that dies leaves the
// list at once; the burn walks a snapshot, so a victim dying mid-burn harms nobody else.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class BaseUnit;

class PoisonWater : public engine::Component {
public:
    float damagePerSecond = 20;
    float timeApplyDamage = 0.5f;
    float slowPercent = 0.5f;  // kept with the pool's values; the pool does not slow
    float lastTimeDealDamage = 0;
    std::vector<engine::Handle<BaseUnit>> victims;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "PoisonWater"; }

private:
    void Remove(const BaseUnit* unit);
};

// A crate hanging in a level: it falls when the soldier touches it and stops when it lands.
class DropContainter : public engine::Component {
public:
    bool isGrounded = false;
    bool isDropping = false;

    void Awake() override;
    void Drop();
    void SetDefault();
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    std::string_view TypeName() const override { return "DropContainter"; }

private:
    engine::Rigidbody2D* rigid_ = nullptr;
};

}  // namespace game
