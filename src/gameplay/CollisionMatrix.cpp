#include "gameplay/CollisionMatrix.h"

#include "engine/physics/Physics2D.h"
#include "foundation/StaticValue.h"

namespace game {

void ApplyCollisionMatrix() {
    StaticValue::Init();
    const int devaz = StaticValue::LAYER_BULLET_DEVAZ();
    const int enemy = StaticValue::LAYER_BULLET_ENEMY();
    engine::Physics2D::IgnoreLayerCollision(devaz, devaz, true);
    engine::Physics2D::IgnoreLayerCollision(enemy, enemy, true);
}

}  // namespace game
