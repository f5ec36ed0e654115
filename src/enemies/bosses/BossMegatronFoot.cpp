/*
 * Stands in for the boss as a target: health is read from the boss at the top of the hierarchy,
 * and reduced damage is passed on to it.
 */
#include "enemies/bosses/BossMegatronFoot.h"

#include "enemies/EnemyServices.h"
#include "enemies/bosses/BossMegatron.h"

namespace game {

BossMegatron* BossMegatronFoot::boss() const {
    engine::GameObject* go = gameObject();
    while (go->parent() != nullptr) go = go->parent();
    return go->GetComponent<BossMegatron>();
}

float BossMegatronFoot::HpPercent() const {
    BossMegatron* b = boss();
    return b ? b->HpPercent() : 0;
}

void BossMegatronFoot::TakeDamage(AttackData& attackData) {
    BossMegatron* b = boss();
    if (b == nullptr) return;
    // Scales the caller's record in place, so a hit of 50 reads 40 afterwards, for the caller too.
    attackData.damage *= kDamageFactor;
    b->TakeDamage(attackData);
}

void BossMegatronFoot::TakeDamage(float damage) {
    if (BossMegatron* b = boss()) b->TakeDamage(damage * kDamageFactor);
}

void BossMegatronFoot::OnEnable() { EnemyServices::Current().AddUnit(this); }
void BossMegatronFoot::OnDisable() { EnemyServices::Current().RemoveUnit(this); }

}  // namespace game
