/*
 * Runs two level objects: a poison pool that burns the units inside it on one shared clock, and a
 * crate that drops when touched. The pool's trigger callbacks keep a list of unit handles, Update
 * damages the units on it, and a unit leaves the list by exiting or dying. The crate moves one
 * way, from hanging to dropping to grounded, driven by its collisions. Both trace a collider to
 * its root object before they check the tag.
 */
#include "enemies/PoisonWater.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "enemies/BaseEnemy.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/EventDispatcherExtension.h"
#include "foundation/StaticValue.h"
#include "units/BaseUnit.h"
#include "units/CombatServices.h"
#include "units/UnitDieData.h"
#include "units/UnitRegistry.h"

namespace game {

namespace {
engine::GameObject* RootOf(engine::GameObject* g) { return g ? g->root() : nullptr; }
}  // namespace

void PoisonWater::Configure(const engine::Json& f) {
    damagePerSecond = engine::Read<float>(f, "damagePerSecond", damagePerSecond);
    timeApplyDamage = engine::ReadAmount(f, "timeApplyDamage", timeApplyDamage);
    slowPercent = engine::Read<float>(f, "slowPercent", slowPercent);
}

void PoisonWater::Awake() {
    RegisterListener<EventID::UnitDie>(this, [this](const UnitDieData& d) { Remove(d.Unit()); });
}

void PoisonWater::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* root = RootOf(other.gameObject());
    if (root == nullptr || !(root->CompareTag(StaticValue::TAG_PLAYER) || root->CompareTag(StaticValue::TAG_ENEMY)))
        return;
    UnitRegistry* reg = UnitRegistry::Current();
    BaseUnit* u = reg ? reg->GetUnit(root) : nullptr;
    if (u == nullptr || u->isDead || u->isOnVehicle) return;
    engine::Handle<BaseUnit> h(u);
    // A unit may enter again while listed, for instance with a second collider. Listing it twice
    // would double its damage in a burn.
    if (std::find(victims.begin(), victims.end(), h) == victims.end()) victims.push_back(h);
    CombatServices::Current().PlaySfx(StaticValue::SOUND_SFX_TRIGGER_WATER);
}

void PoisonWater::OnTriggerExit2D(engine::Collider2D& other) {
    engine::GameObject* root = RootOf(other.gameObject());
    UnitRegistry* reg = UnitRegistry::Current();
    if (root != nullptr && reg != nullptr) Remove(reg->GetUnit(root));
}

void PoisonWater::Remove(const BaseUnit* unit) {
    if (unit == nullptr) return;
    // Handles whose unit no longer exists are swept out in the same pass.
    std::erase_if(victims, [unit](const engine::Handle<BaseUnit>& h) { return h.Get() == unit || !h.IsValid(); });
}

void PoisonWater::Update() {
    if (victims.empty()) return;
    float now = BaseEnemy::Now();
    // The clock is shared by all victims and stands still while the list is empty. A unit entering
    // after a quiet spell is therefore burned on the next Update instead of waiting a full
    // interval.
    if (now - lastTimeDealDamage <= timeApplyDamage) return;
    lastTimeDealDamage = now;
    // TakeDamage can kill a unit, and the UnitDie listener then erases from victims. Looping over
    // victims itself would leave the iterator invalid.
    std::vector<engine::Handle<BaseUnit>> snapshot = victims;
    UnitRegistry* reg = UnitRegistry::Current();
    for (const auto& h : snapshot) {
        BaseUnit* u = h.Get();
        // Only those still listed, alive and in play: one that died or left mid-burn is skipped.
        if (u == nullptr || u->isDead || std::find(victims.begin(), victims.end(), h) == victims.end()) continue;
        // The registry must still map this object to this unit; one that has been taken out of
        // play is passed over.
        if (reg != nullptr && reg->GetUnit(u->gameObject()) != u) continue;
        // The full amount lands on each burn, not scaled by the interval: with the defaults, 20
        // about every 0.5 seconds.
        u->TakeDamage(damagePerSecond);
    }
}

// ---- falling crate ----

void DropContainter::Awake() { rigid_ = GetComponent<engine::Rigidbody2D>(); }

void DropContainter::Drop() {
    // Further touches during the fall or after landing change nothing.
    if (isDropping || isGrounded || rigid_ == nullptr) return;
    isDropping = true;
    rigid_->SetUseAutoMass(true);
    rigid_->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

void DropContainter::SetDefault() {
    if (rigid_ == nullptr) return;
    rigid_->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // A kinematic body ignores gravity but keeps the velocity it has, so both velocities are
    // cleared to hold the crate where it landed.
    rigid_->SetVelocity({0, 0});
    rigid_->SetAngularVelocity(0);
}

void DropContainter::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* root = RootOf(collision.gameObject());
    if (root == nullptr) return;
    if (root->CompareTag(StaticValue::TAG_PLAYER)) {
        Drop();
    } else if (isDropping && !isGrounded && root->CompareTag(StaticValue::TAG_MAP)) {
        // Set once and not cleared here, so the landing shake and sound play a single time and
        // Drop refuses to start another fall.
        isGrounded = true;
        SetDefault();
        CombatServices::Current().AddShake(0.5f, 0.3f);
        CombatServices::Current().PlaySfx(StaticValue::SOUND_SFX_TRIGGER_WATER);
    }
}

}  // namespace game
