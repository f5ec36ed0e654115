// A sub-scene is a world of its own: its bodies are stepped with the holding scene's but never
// meet them, its queries see only its own colliders, and it goes with the scene that holds it.
#include "PhysicsFixture.h"
#include "engine/core/SubScenes.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, ASubScenesBodiesFallOnItsOwnGroundOnlyAndItGoesWithItsHolder) {
    Ground("ground", {0, 0}, {20, 1});
    Rigidbody2D* outside = DynamicBox("outside", {0, 3});

    Scene& sub = SubScenes::Create(scene(), "small world");
    GameObject* floor = sub.CreateGameObject("floor");
    floor->transform().SetPosition({0, -4});
    floor->AddComponent<BoxCollider2D>()->SetSize({20, 1});
    GameObject* boxObject = sub.CreateGameObject("inside");
    boxObject->transform().SetPosition({0, 3});
    auto* inside = boxObject->AddComponent<Rigidbody2D>();
    boxObject->AddComponent<BoxCollider2D>();

    Frames(90);
    EXPECT_NEAR(outside->transform().position().y, 1.0f, 0.02f) << "rests on the holder's ground";
    EXPECT_NEAR(inside->transform().position().y, -3.0f, 0.02f) << "falls through to its own floor";
    EXPECT_EQ(SubScenes::Of(scene()).size(), 1u);

    // Each world's queries see only its colliders.
    Collider2D* found[4] = {};
    EXPECT_EQ(sub.Service<PhysicsWorld>().OverlapCircleAll({0, 0}, 0.3f, ~0, found, 4), 0);
    EXPECT_EQ(scene().Service<PhysicsWorld>().OverlapCircleAll({0, -3}, 0.3f, ~0, found, 4), 0);
    EXPECT_EQ(sub.Service<PhysicsWorld>().OverlapCircleAll({0, -3}, 0.3f, ~0, found, 4), 1);

    Handle<GameObject> kept(boxObject);
    EXPECT_TRUE(SubScenes::Remove(scene(), sub));
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_TRUE(SubScenes::Of(scene()).empty());

    Scene& again = SubScenes::Create(scene(), "again");
    Handle<GameObject> inAgain(again.CreateGameObject("thing"));
    SceneManager::RegisterScene("next", [](Scene&) {});
    SceneManager::LoadSceneNow("next");
    EXPECT_EQ(inAgain.Get(), nullptr) << "unloading the holder tears its sub-scenes down";
}

}  // namespace
}  // namespace physics_test
