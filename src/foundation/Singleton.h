#pragma once
// The one instance of a manager component in the running scenes:
//   Singleton<GameController>::Instance()
// returns the instance recorded in the active scene (or among the persistent objects); when none
// is recorded (or it was destroyed) it looks for a component of that kind in the active scene,
// then among the persistent objects (inactive ones included, so a hidden dialog is found rather
// than duplicated); when there is none it creates a scene object named after the kind carrying
// a new one. The record is kept by the scene the component lives in, so it goes with that scene.
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "foundation/KindName.h"

namespace game {

template <class T>
class Singleton {
    static_assert(std::is_base_of_v<engine::Component, T>, "Singleton<T> needs a component type");

public:
    static T* Instance() {
        if (T* t = Recorded()) return t;
        T* found = engine::SceneManager::ActiveScene().template FindObjectOfType<T>(true);
        if (found == nullptr) found = engine::SceneManager::PersistentScene().template FindObjectOfType<T>(true);
        if (found == nullptr) {
            engine::GameObject* go = engine::SceneManager::ActiveScene().CreateGameObject(KindName<T>());
            T* created = go->AddComponent<T>();
            // Its Awake may already have claimed itself.
            if (T* t = Recorded()) return t;
            found = created;
        }
        Record(found);
        return found;
    }

    // True while an instance is recorded and alive; does not search or create.
    static bool Exists() { return Recorded() != nullptr; }

    // Forgets the recorded instance (the object itself is left alone).
    static void Reset() {
        if (T* t = Recorded()) engine::SceneManager::Withdraw<T>(t);
    }

    // For components that take the role in Awake: records `self` when no live instance is
    // recorded. False when another one holds it (the caller usually destroys itself then).
    static bool Claim(T* self) {
        T* current = Recorded();
        if (current != nullptr && current != self) return false;
        Record(self);
        return true;
    }

private:
    static T* Recorded() { return engine::SceneManager::Provided<T>(); }
    static void Record(T* t) {
        engine::Scene* own = t->gameObject() != nullptr ? t->gameObject()->scene() : nullptr;
        (own != nullptr ? *own : engine::SceneManager::ActiveScene()).template Provide<T>(t);
    }
};

}  // namespace game
