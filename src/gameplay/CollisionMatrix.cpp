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
    // Pickups touch only the level: a coin bouncing off the soldier's head would stop his jump
    // (they are picked up by reach instead).
    const int item = StaticValue::LAYER_ITEM();
    for (int layer = 0; layer < 32; ++layer)
        if (layer != StaticValue::LAYER_GROUND() && layer != StaticValue::LAYER_OBSTACLE())
            engine::Physics2D::IgnoreLayerCollision(item, layer, true);
}

}  // namespace game
