#include "enemies/EnemyBazooka.h"


namespace game {

void EnemyBazooka::Attack() {
    if (State() != EnemyState::Attack || !CheckTarget()) return;
    if (IsReadyAttack() && CooldownReady()) {
        MarkAttack();
        PlayAnimationShoot(kTrackAction);
    }
}

void EnemyBazooka::OnUnitGetInFarSensor(BaseUnit* unit) {
    SetTarget(unit);
    PlayAnimationIdle();
}

void EnemyBazooka::InitSortingOrder() {
    EnemyShooter::InitSortingOrder();
    // The launcher rests on the shoulder: the parts behind it share its order.
    for (const auto& p : behindWeaponParts) SetOrder(p, sortingOrder);
}

}  // namespace game
