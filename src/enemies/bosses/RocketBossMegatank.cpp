/*
 * Turns each rocket flight into a single hit or miss event for the boss. Launching resets the two
 * flags, contact records a damaged unit and then ends the flight, and the ending posts the event
 * that matches the record.
 */
#include "enemies/bosses/RocketBossMegatank.h"

#include "engine/physics/Collider2D.h"
#include "foundation/EventDispatcher.h"
#include "units/BaseUnit.h"
#include "units/CombatServices.h"
#include "weapons/VictimRules.h"

namespace game {

void RocketBossMegatank::Active(AttackRecord attack, const engine::Transform& startPoint,
                                const engine::Transform& endPoint, engine::Vector2 throwDirection,
                                engine::GameObject* parent) {
    // Without this reset a rocket launched again would keep its last result, and reported_ would
    // still be true, so its end would post nothing.
    isHitPlayer = false;
    reported_ = false;
    BulletTankCannon::Active(std::move(attack), startPoint, endPoint, throwDirection, parent);
}

void RocketBossMegatank::OnContact(engine::Collider2D& other) {
    if (IsEnemyBullet() && attackData)
        if (BaseUnit* unit = VictimRules::EnemySide(other.gameObject())) {
            unit->TakeDamage(*attackData);
            isHitPlayer = true;
        }
    CombatServices& s = CombatServices::Current();
    s.SpawnParticleEffect(EffectObjectName::ExplosionBomb, transform().position3());
    s.AddShake(0.15f, 0.35f);
    if (!soundExplode.empty()) s.PlaySfx(soundExplode, 0);
    Deactive();
}

void RocketBossMegatank::Deactive() {
    // Read before the base call, because the test below needs the state from before the flight was
    // ended.
    bool wasInFlight = IsInFlight();
    BulletTankCannon::Deactive();
    if (!wasInFlight || reported_) return;
    // Set before posting, so a listener that deactivates the rocket again cannot cause a second
    // event.
    reported_ = true;
    // Exactly one of the two follows every shot, however the rocket ended.
    if (isHitPlayer)
        EventDispatcher::Instance().PostEvent<EventID::RocketMegatankHitPlayer>(this);
    else
        EventDispatcher::Instance().PostEvent<EventID::RocketMegatankMissPlayer>(this);
}

}  // namespace game
