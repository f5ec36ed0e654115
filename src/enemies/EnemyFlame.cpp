/*
 * Slows units that enter a trigger and burns them together on one shared timer. A unit gets its
 * slow when it joins the victim list and is meant to lose it on leaving, so the list records who
 * is slowed. Exit removes one unit, while Deactive and OnDisable release everybody. Burning and
 * mass release both go through LiveVictims, which drops units that are dead or no longer
 * registered.
 */
#include "enemies/EnemyFlame.h"

#include <algorithm>

#include "enemies/BaseEnemy.h"
#include "enemies/EnemySensor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "foundation/StaticValue.h"
#include "profile/static/SO_BaseUnitStats.h"
#include "units/UnitRegistry.h"

namespace game {

void EnemyFlame::Awake() {
    // The owner is looked for on the topmost object, so the flame may sit at any depth below him.
    engine::GameObject* root = gameObject()->root();
    owner_ = root ? root->GetComponent<BaseEnemy>() : nullptr;
    // Bullets fly through the flame; only the soldier is burnt by it.
    gameObject()->SetLayer(EnemySensor::SensorLayer());
}

// A slowPercent of 30 gives -0.3. Removal builds this value afresh, so slowPercent should not
// change while somebody is slowed.
ModifierData EnemyFlame::Slow() const {
    return {StatsType::MoveSpeed, ModifierType::AddPercentBase, -slowPercent / 100.0f};
}

void EnemyFlame::Active() {
    gameObject()->SetActive(true);  // wakes it the first time, finding its owner
    if (owner_ != nullptr)
        if (const auto* s = dynamic_cast<const SO_EnemyFireStats*>(owner_->baseStats.get())) {
            // With stats of another type the flame keeps its present interval and slow.
            timeApplyDamage = s->TimeApplyDamage();
            slowPercent = s->SlowPercent();
        }
    isActive = true;
    // The first burn comes a full interval after lighting, not at once.
    lastTimeDealDamage = BaseEnemy::Now();
}

void EnemyFlame::Deactive() {
    // The slows must come off before the list is cleared, since the list is the only record of who
    // has one.
    for (BaseUnit* u : LiveVictims()) u->RemoveModifier(Slow());
    victims.clear();
    isActive = false;
    // Hiding the object leads to OnDisable, which finds the list already empty and so removes
    // nothing twice.
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void EnemyFlame::OnDisable() {
    // Hidden with its owner (deactivated): nobody stays slowed by a flame that is gone.
    for (BaseUnit* u : LiveVictims()) u->RemoveModifier(Slow());
    victims.clear();
    isActive = false;
}

std::vector<BaseUnit*> EnemyFlame::LiveVictims() const {
    std::vector<BaseUnit*> out;
    UnitRegistry* reg = UnitRegistry::Current();
    for (const auto& h : victims) {
        // A handle gives null once its unit is gone, so the list may hold stale entries without
        // harm.
        BaseUnit* u = h.Get();
        if (u == nullptr || u->isDead) continue;
        // Skips a unit whose object is no longer registered to it; without a registry this check
        // is left out.
        if (reg != nullptr && reg->GetUnit(u->gameObject()) != u) continue;
        out.push_back(u);
    }
    return out;
}

void EnemyFlame::OnTriggerEnter2D(engine::Collider2D& other) {
    // The touching collider may belong to a child, while the tag and the registration are on the
    // root.
    engine::GameObject* root = other.gameObject()->root();
    if (root == nullptr || !root->CompareTag(StaticValue::TAG_PLAYER)) return;
    UnitRegistry* reg = UnitRegistry::Current();
    BaseUnit* u = reg ? reg->GetUnit(root) : nullptr;
    if (u == nullptr || u->isDead) return;
    engine::Handle<BaseUnit> h(u);
    if (std::find(victims.begin(), victims.end(), h) != victims.end()) return;  // a second collider of his
    victims.push_back(h);
    u->AddModifier(Slow());
}

void EnemyFlame::Remove(BaseUnit* unit) {
    auto it = std::find(victims.begin(), victims.end(), engine::Handle<BaseUnit>(unit));
    // Only a listed unit loses a slow, so a repeated exit does nothing.
    if (it == victims.end()) return;
    victims.erase(it);
    unit->RemoveModifier(Slow());
}

void EnemyFlame::OnTriggerExit2D(engine::Collider2D& other) {
    engine::GameObject* root = other.gameObject()->root();
    UnitRegistry* reg = UnitRegistry::Current();
    if (BaseUnit* u = (root && reg) ? reg->GetUnit(root) : nullptr) Remove(u);
}

void EnemyFlame::Update() {
    if (!isActive || victims.empty()) return;
    float now = BaseEnemy::Now();
    // Lit at 10.0 with an interval of 0.5, the flame waits at 10.5, burns at 10.52 and next burns
    // after 11.02. Someone entering between burns shares this timer.
    if (now - lastTimeDealDamage <= timeApplyDamage) return;
    lastTimeDealDamage = now;
    // Damage can kill a unit and so change the victim list; the loop runs over a separate copy.
    for (BaseUnit* u : LiveVictims()) {
        if (owner_ != nullptr && !owner_->isDead) {
            AttackRecord a = owner_->GetCurentAttackData();
            u->TakeDamage(*a);
        } else {
            // The owner is dying: his record would count as a dead attacker's and burn nothing.
            u->TakeDamage(owner_ ? owner_->stats.damage : 0.0f);
        }
    }
}

}  // namespace game
