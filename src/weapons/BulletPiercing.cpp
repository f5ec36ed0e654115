/*
 * Carries one shot through several victims, using hitEnemies both to weaken the damage and to end
 * the flight.
 */
#include "weapons/BulletPiercing.h"

#include "engine/physics/Collider2D.h"
#include "units/BaseUnit.h"
#include "weapons/VictimRules.h"

namespace game {

void BulletPiercing::Active(AttackRecord attack, const engine::Transform& releasePoint, float speed,
                            engine::GameObject*) {
    BaseBullet::Active(std::move(attack), releasePoint, speed, nullptr);
    // A shot launched again must count from zero, or its first victim would already take less.
    hitEnemies = 0;
}

void BulletPiercing::OnContact(engine::Collider2D& other) {
    BaseUnit* victim = attackData ? VictimRules::PlayerSide(other.gameObject()) : nullptr;
    if (victim != nullptr) {
        // The factor applies to damage that is already reduced: 1 for the first victim, then 0.85,
        // then 0.7.
        attackData->damage *= 1 - kDecayPerVictim * static_cast<float>(hitEnemies);
        victim->TakeDamage(*attackData);
        ++hitEnemies;
    }
    // A contact without a victim shows the effect too but does not count, so the shot flies on.
    SpawnHitEffect();
    if (hitEnemies >= kMaxVictims) Deactive();
}

}  // namespace game
