/*
 * Launches a blast scaled by its charge, which OnContact ends at the first victim with an effect
 * that SpawnHitEffect picks from the same charge.
 */
#include "weapons/BulletKamePower.h"

#include "engine/physics/Collider2D.h"
#include "units/BaseUnit.h"
#include "units/CombatServices.h"
#include "weapons/VictimRules.h"

namespace game {

void BulletKamePower::Active(AttackRecord attack, const engine::Transform& releasePoint, float speed, float percent,
                             engine::GameObject* parent) {
    attackData = std::move(attack);
    moveSpeed = speed;
    percentCharge = percent;
    SetTagAndLayer();
    // Set on every launch, so a blast launched again does not keep the size of its last charge.
    transform().SetLocalScale({percent, percent});
    PlaceAndShow(releasePoint, parent);
}

void BulletKamePower::OnContact(engine::Collider2D& other) {
    BaseUnit* victim = attackData ? VictimRules::PlayerSide(other.gameObject()) : nullptr;
    if (victim == nullptr) return;  // flies on through everything else
    victim->TakeDamage(*attackData);
    SpawnHitEffect();
    Deactive();
}

void BulletKamePower::SpawnHitEffect() {
    CombatServices& s = CombatServices::Current();
    engine::Vector3 p = transform().position3();
    // Tested from the highest charge down: 0.95 and above shakes and shows the large effect, 0.8
    // shows the medium one and 0.5 the normal one.
    if (percentCharge >= 0.95f) {
        s.AddShake(0.2f, 0.2f);
        s.SpawnParticleEffect(EffectObjectName::BulletImpactExplodeLarge, p);
    } else if (percentCharge >= 0.7f) {
        s.SpawnParticleEffect(EffectObjectName::BulletImpactExplodeMedium, p);
    } else {
        s.SpawnParticleEffect(EffectObjectName::BulletImpactNormal, p);
    }
}

}  // namespace game
