/*
 * Registers the physics components and steps the worlds in a fixed order: active scene, its
 * sub-scenes, then the persistent scene.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SubScenes.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

// Names already registered are passed over, so this can run again after part of the registry has
// been filled.
void PhysicsSystem::RegisterComponents() {
    if (!ComponentRegistry::Has("Rigidbody2D")) ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
    if (!ComponentRegistry::Has("BoxCollider2D")) ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    if (!ComponentRegistry::Has("CircleCollider2D")) ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
}

void PhysicsSystem::Install() {
    // Static storage keeps the pointer given to the runtime valid after this returns, and repeated
    // calls hand over the same object.
    static PhysicsSystem system;
    RegisterComponents();
    Runtime::AddSystem(&system);
}

void PhysicsSystem::FixedStep(float step) {
    // Worlds are only looked up, never created: a scene without colliders has none.
    Scene& active = SceneManager::ActiveScene();
    if (auto* world = ExistingWorldOf(active)) world->Step(step);
    for (Scene* sub : SubScenes::Of(active))
        if (auto* world = ExistingWorldOf(*sub)) world->Step(step);
    if (auto* world = ExistingWorldOf(SceneManager::PersistentScene())) world->Step(step);
}

}  // namespace engine
