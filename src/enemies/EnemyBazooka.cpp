#include "enemies/EnemyBazooka.h"


namespace game {

void EnemyBazooka::Attack() {
    if (state != EnemyState::Attack || !CheckTarget()) return;
    if (isReadyAttack && CooldownReady()) {
        lastTimeAttack = Now();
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
