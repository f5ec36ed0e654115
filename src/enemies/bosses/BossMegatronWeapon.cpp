/*
 * Keeps the foot's collider in step with the boss's smashing state and hurts each unit at most
 * once per stamp. Update switches the collider, a contact leads to Strike, and the boss's smash
 * index tells one stamp from the next.
 */
#include "enemies/bosses/BossMegatronWeapon.h"

#include <algorithm>

#include "enemies/bosses/BossMegatron.h"
#include "engine/physics/Collider2D.h"
#include "weapons/VictimRules.h"

namespace game {

BossMegatron* BossMegatronWeapon::boss() const {
    engine::GameObject* go = gameObject();
    while (go->parent() != nullptr) go = go->parent();
    return go->GetComponent<BossMegatron>();
}

void BossMegatronWeapon::OnEnable() {
    // Flag and collider both start as off, so the next Update switches the collider on if a stamp
    // is already running.
    wasSmashing_ = false;
    if (auto* col = GetComponent<engine::Collider2D>()) col->SetEnabled(false);
}

void BossMegatronWeapon::Update() {
    // The zone's collider follows the stamp: switched on again, it reports whoever already
    // stands in it, so a soldier right under the foot is not missed.
    BossMegatron* b = boss();
    bool smashing = b != nullptr && b->IsSmashing() && !b->isDead;
    if (smashing == wasSmashing_) return;
    wasSmashing_ = smashing;
    if (auto* col = GetComponent<engine::Collider2D>()) col->SetEnabled(smashing);
}

void BossMegatronWeapon::OnTriggerEnter2D(engine::Collider2D& other) {
    BossMegatron* b = boss();
    if (b == nullptr || !b->IsSmashing()) return;
    if (BaseUnit* unit = VictimRules::EnemySide(other.gameObject())) Strike(unit);
}

void BossMegatronWeapon::Strike(BaseUnit* unit) {
    BossMegatron* b = boss();
    // A new index empties the victim list; within the same stamp, a second collider of a struck
    // unit finds its handle there and does nothing.
    if (b->SmashIndex() != smashIndex_) {
        smashIndex_ = b->SmashIndex();
        struck_.clear();
    }
    engine::Handle<BaseUnit> h(unit);
    if (std::find(struck_.begin(), struck_.end(), h) != struck_.end()) return;
    struck_.push_back(h);
    const auto* s = dynamic_cast<const SO_BossMegatronStats*>(b->baseStats.get());
    AttackData record(b, s ? s->SmashDamage() : 0);
    unit->TakeDamage(record);
}

}  // namespace game
