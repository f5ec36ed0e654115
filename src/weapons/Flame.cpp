/*
 * Keeps a list of the units inside the flame's trigger and damages them on the gun's tick interval
 * while the effect is on. Enter and exit callbacks maintain the list; Update takes damage records
 * from the gun's wielder and spends ammo through the gun.
 */
#include "weapons/Flame.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "units/BaseUnit.h"
#include "weapons/ContinuousGun.h"
#include "weapons/VictimRules.h"

namespace game {

void Flame::SetEffectActive(bool active) {
    if (active)
        Active();
    else
        Deactive();
}

void Flame::Active() {
    isActive_ = true;
    // Each start waits a full interval before its first burn.
    timerDealDamage = 0;
    gameObject()->SetActive(true);
}

void Flame::Deactive() {
    // Forgets the units of this run, so they are not burned on the next one unless they enter
    // again.
    victims.clear();
    isActive_ = false;
    gameObject()->SetActive(false);
}

void Flame::OnTriggerEnter2D(engine::Collider2D& other) {
    BaseUnit* u = VictimRules::PlayerSide(other.gameObject());
    if (u == nullptr) return;
    engine::Handle<BaseUnit> h(u);
    if (std::find(victims.begin(), victims.end(), h) == victims.end()) victims.push_back(h);
}

void Flame::OnTriggerExit2D(engine::Collider2D& other) {
    BaseUnit* u = VictimRules::PlayerSide(other.gameObject());
    if (u != nullptr) std::erase(victims, engine::Handle<BaseUnit>(u));
}

void Flame::Update() {
    if (!isActive_) return;
    timerDealDamage += engine::Time::deltaTime();
    if (timerDealDamage < TimeApplyDamage()) return;
    timerDealDamage = 0;
    // Stale handles go first; otherwise a list holding only destroyed units would still cost a
    // round.
    std::erase_if(victims, [](const engine::Handle<BaseUnit>& h) { return !h.IsValid(); });
    if (victims.empty()) return;
    ContinuousGun* gun = Gun();
    BaseUnit* shooter = gun ? gun->ShooterUnit() : nullptr;
    if (shooter == nullptr) return;
    std::vector<engine::Handle<BaseUnit>> now = victims;
    for (const auto& h : now) {
        if (BaseUnit* u = h.Get()) {
            AttackRecord record = shooter->GetCurentAttackData();
            u->TakeDamage(*record);
        }
    }
    // The gun cannot be null here, since without one shooter is null and the method has returned.
    // One round covers the tick, however many units burned.
    gun->ConsumeAmmo(1);
}

}  // namespace game
