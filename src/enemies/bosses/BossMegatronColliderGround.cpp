/*
 * Deals the landing damage to the first eligible victim that touches the zone, throws back a
 * survivor and switches the zone off.
 */
#include "enemies/bosses/BossMegatronColliderGround.h"

#include "enemies/bosses/BossMegatron.h"
#include "engine/physics/Collider2D.h"
#include "weapons/VictimRules.h"

namespace game {

BossMegatron* BossMegatronColliderGround::boss() const {
    engine::GameObject* go = gameObject();
    while (go->parent() != nullptr) go = go->parent();
    return go->GetComponent<BossMegatron>();
}

void BossMegatronColliderGround::OnTriggerEnter2D(engine::Collider2D& other) {
    // Ignores a contact that arrives after an earlier hit has switched the zone off.
    if (!gameObject()->activeInHierarchy()) return;
    BossMegatron* b = boss();
    BaseUnit* unit = VictimRules::EnemySide(other.gameObject());
    if (b == nullptr || unit == nullptr) return;
    const auto* s = dynamic_cast<const SO_BossMegatronStats*>(b->baseStats.get());
    // Without the matching stats the damage is 0, yet a surviving victim is still thrown back.
    AttackData record(b, s ? s->JumpDamage() : 0);
    unit->TakeDamage(record);
    if (!unit->isDead) unit->FallBackward(kFallBackDuration);
    gameObject()->SetActive(false);
}

}  // namespace game
