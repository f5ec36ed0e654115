#pragma once
// The small world the soldier's tests put him in: an empty scene of that name, made active, with a
// wide floor on the ground layer at y -0.5 and the on-screen buttons he listens to.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/StaticValue.h"
#include "soldier/DevazButtons.h"

namespace game::test {

inline engine::Scene& OpenSoldierScene(const std::string& name) {
    engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow(name);
    engine::Scene& scene = engine::SceneManager::ActiveScene();
    engine::GameObject* floor = scene.CreateGameObject("Floor");
    floor->SetLayer(StaticValue::LAYER_GROUND());
    floor->transform().SetPosition({0, -0.5f});
    floor->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({200, 1});
    scene.CreateGameObject("Buttons")->AddComponent<DevazButtons>();
    return scene;
}

}  // namespace game::test
