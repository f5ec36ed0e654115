/*
 * Sets the rifleman's stats path and posts his own kill event after the shared death handling.
 */
#include "enemies/EnemyRifle.h"

#include "foundation/EventDispatcherExtension.h"
#include "foundation/StaticValue.h"

namespace game {

EnemyRifle::EnemyRifle() { statsPathFormat = StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_RIFLE; }

void EnemyRifle::Die() {
    EnemyShooter::Die();
    PostEvent<EventID::KillEnemyRifle>(this);
}

}  // namespace game
