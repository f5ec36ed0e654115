/*
 * Moves like a plain bullet while its sprite child spins.
 */
#include "weapons/BulletP100.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/resources/JsonUtil.h"

namespace game {

void BulletP100::Configure(const engine::Json& fields) {
    BaseBullet::Configure(fields);
    spriteChild = engine::Read<std::string>(fields, "sprRenderer", spriteChild);
}

void BulletP100::Move() {
    BaseBullet::Move();
    if (engine::GameObject* s = gameObject()->FindChild(spriteChild)) {
        // Only the child turns, so the projectile's own rotation stays as it is; a step of 0.02 s
        // adds 20 degrees.
        engine::Transform& t = s->transform();
        t.SetLocalRotation(t.localRotation() + kSpinDegreesPerSecond * engine::Time::deltaTime());
    }
}

}  // namespace game
