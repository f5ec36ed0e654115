#pragma once
// Registers a projectile kind for templates: a component type named `name`, created with its
// kind name and the impact it makes. One line per kind in the catalogs that use it.
#include <memory>

#include "engine/resources/ComponentRegistry.h"
#include "weapons/BaseBullet.h"

namespace game {

template <class B>
void RegisterProjectileKind(const char* name, BulletImpact impact) {
    engine::ComponentRegistry::Register(name, [=] {
        auto b = std::make_unique<B>();
        b->kindName = name;
        b->impact = impact;
        return std::unique_ptr<engine::Component>(std::move(b));
    });
}

}  // namespace game
