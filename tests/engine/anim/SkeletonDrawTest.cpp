/*
 * Draws skeletons into a renderer that only counts shapes, so the tests can tell how many slots
 * were shown without a window. One test builds the component from shared test data and follows its
 * entry in the draw list; the other goes through the registry and a JSON entry. A step has to come
 * between choosing an animation and drawing, since it applies the pose and its attachments.
 */
#include <gtest/gtest.h>

#include "AnimTestSkeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "fixtures/sandbox/EngineSandbox.h"

using namespace engine;

namespace {
struct DrawFixture : engine::test::SandboxTest {
    void SetUp() override {
        SandboxTest::SetUp();
        camera = SceneManager::ActiveScene().CreateGameObject("camera")->AddComponent<Camera>();
    }
    Camera* camera = nullptr;
    NullRenderer renderer;
};
}  // namespace

TEST_F(DrawFixture, DrawsEachShownSlotAndKeepsTheDrawListInStep) {
    GameObject* unit = SceneManager::ActiveScene().CreateGameObject("unit");
    auto* anim = unit->AddComponent<SkeletonAnimation>();
    ASSERT_TRUE(anim->Initialize(animtest::TestData()));
    // Held by reference, so the search after deactivation sees the list as it is then.
    const auto& all = DrawRegistry::All();
    EXPECT_NE(std::find(all.begin(), all.end(), anim), all.end());

    anim->Draw(renderer, *camera);
    EXPECT_EQ(renderer.TotalCounts().polygons, 1);  // the torso; the hand holds nothing yet
    anim->state().SetAnimation(0, "raise", false);
    Runtime::Step(0.1);
    anim->Draw(renderer, *camera);
    // The counts add up over Draw calls: 1 from the first, then torso and gun from the second.
    EXPECT_EQ(renderer.TotalCounts().polygons, 3);

    unit->SetActive(false);
    EXPECT_EQ(std::find(all.begin(), all.end(), anim), all.end());
}

TEST_F(DrawFixture, DemoSoldierComesFromATemplateEntryAndDraws) {
    std::unique_ptr<Component> made = ComponentRegistry::Create("SkeletonAnimation");
    ASSERT_NE(made, nullptr);
    made->Configure(Json::parse(R"({"skeleton": "Skeleton/demo_soldier", "skin": "desert", "animation": "move",
                                    "sortingOrder": 4})"));
    GameObject* unit = SceneManager::ActiveScene().CreateGameObject("soldier");
    // The object takes ownership and made is left empty, so the test goes on with the returned
    // pointer.
    auto* anim = static_cast<SkeletonAnimation*>(unit->AttachComponent(std::move(made)));
    ASSERT_TRUE(anim->valid());
    EXPECT_EQ(anim->state().GetCurrent(0)->animationName(), "move");
    EXPECT_EQ(anim->SortingOrder(), 4);
    Runtime::StepFrames(10);
    anim->Draw(renderer, *camera);
    const NullRenderer::Counts& c = renderer.TotalCounts();
    EXPECT_EQ(c.polygons, 5);  // legs, body, helmet, arm
    EXPECT_EQ(c.circles, 1);   // head
}
