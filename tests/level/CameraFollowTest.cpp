// The camera's limits, following and shake.
#include "LevelFixture.h"
#include "engine/physics/BoxCollider2D.h"

namespace level_test {
namespace {

TEST_F(LevelTest, CameraClampsLeftAndTopFirstSoRightAndBottomWinInANarrowZone) {
    CameraFollow* cam = MakeCamera();
    cam->SetCameraSize(4);
    ASSERT_NEAR(cam->horzExtent, 4 * 16.0f / 9.0f, 1e-5f);
    float h = cam->horzExtent;
    cam->marginLeft = 0;
    cam->marginRight = 40;
    cam->marginBottom = 0;
    cam->marginTop = 12;
    struct Case {
        Vector2 desired, expected;
    } cases[] = {
        {{20, 6}, {20, 6}},      // inside
        {{1, 6}, {h, 6}},        // past the left limit
        {{39, 6}, {40 - h, 6}},  // past the right
        {{20, 11}, {20, 8}},     // past the top
        {{20, 1}, {20, 4}},      // past the bottom
        {{-5, -5}, {h, 4}},      // corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desired.x);
        Vector2 got = cam->Clamp(c.desired);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
    }
    // A zone narrower than the view and a band lower than it: the right and bottom limits win.
    cam->marginLeft = 10;
    cam->marginRight = 14;
    cam->marginTop = 5;
    cam->marginBottom = 2;
    Vector2 got = cam->Clamp({12, 3});
    EXPECT_NEAR(got.x, 14 - h, 1e-4f);
    EXPECT_NEAR(got.y, 2 + 4, 1e-4f);
}

TEST_F(LevelTest, CameraSizePlacesTheEdgeMarkersAndAirEntryPoints) {
    CameraFollow* cam = MakeCamera({10, 5});
    cam->SetCameraSize(CameraFollow::kSurvivalSize);
    float h = 7.5f * 16 / 9;
    EXPECT_FLOAT_EQ(cam->GetComponent<engine::Camera>()->orthographicSize, 7.5f);
    EXPECT_NEAR(cam->right()->transform().position().x, 10 + h, 1e-4f);
    EXPECT_NEAR(cam->left()->transform().position().x, 10 - h, 1e-4f);
    EXPECT_NEAR(cam->top()->transform().position().y, 12.5f, 1e-4f);
    EXPECT_NEAR(cam->bottom()->transform().position().y, -2.5f, 1e-4f);
    EXPECT_NEAR(cam->pointAirSpawnLeft()->transform().position().x, 10 - h - 2, 1e-4f);
    EXPECT_NEAR(cam->pointAirSpawnRight()->transform().position().y, 5 + 7.5f - 2, 1e-4f);
    EXPECT_FLOAT_EQ(cam->transform().z(), CameraFollow::kCameraZ);
}

TEST_F(LevelTest, CameraEasesTowardItsPaddedTargetAndAShakeFadesOut) {
    CameraFollow* cam = MakeCamera({0, 0});
    cam->marginLeft = -100;
    cam->marginRight = 100;
    cam->marginBottom = -100;
    cam->marginTop = 100;
    cam->followSpeed = 6;  // a tenth of the distance per 1/60 s frame
    engine::GameObject* target = scene().CreateGameObject("Target");
    target->transform().SetPosition({10, 0});
    cam->SetTarget(target);
    Frames(1);
    Vector2 goal{10 + cam->paddingHorizontal, cam->paddingVertical};
    EXPECT_NEAR(cam->transform().position().x, goal.x * 0.1f, 1e-3f);
    Frames(240);
    EXPECT_NEAR(cam->transform().position().x, goal.x, 1e-3f);

    cam->AddShake(0.5f, 0.5f);
    Frames(3);
    EXPECT_GT(cam->shakeAmount, 0);
    EXPECT_LE(std::fabs(cam->transform().position().x - goal.x), 0.5f + 1e-4f);
    Frames(40);
    EXPECT_EQ(cam->shakeAmount, 0);
    Frames(120);
    EXPECT_NEAR(cam->transform().position().x, goal.x, 1e-3f);
}

TEST_F(LevelTest, HelicopterPatrolPointsWrapAround) {
    CameraFollow* cam = MakeCamera({0, 0});
    cam->patrolPoints = {{-3, 2}, {0, 3}, {3, 2}};
    int index = 1;
    EXPECT_EQ(cam->GetNextDestination(index), (Vector2{3, 2}));
    EXPECT_EQ(cam->GetNextDestination(index), (Vector2{-3, 2}));
    EXPECT_EQ(index, 0);
}

}  // namespace
}  // namespace level_test

namespace game::camera_view_test {
namespace {

// How far the drawn view sinks under a camera of half height 4 for the floor, the target's feet
// and the bottom limit.
TEST(CameraViewDrop, ShowsTheLowestFloorWhileTheTargetKeepsItsHeadroom) {
    struct Case {
        const char* what;
        float cameraY, floorY, targetY, marginBottom, drop;
    } cases[] = {
        {"floor already in view", 4, 2, 2, 0, 0},
        {"floor just in view", 5.5f, 2, 3, 0, 0},
        {"target jumps: the view stays down", 7.5f, 2, 6, 0, 2},
        {"target high: the headroom stops it", 8, 2, 8, 0, 1.5f},
        {"target at the top edge already", 8, 2, 9.5f, 0, 0},
        {"never below the bottom limit", 7.5f, 2, 6, 3, 0.5f},
        {"the bottom limit above the view", 7.5f, 2, 6, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(CameraFollow::ViewDrop(c.cameraY, 4, c.floorY, c.targetY, c.marginBottom), c.drop, 1e-5f);
    }
}

}  // namespace
}  // namespace game::camera_view_test

namespace level_test {
namespace {

// A soldier high above the floor: the camera object follows it as it always did (the run's
// spawns and patrols read it), and only the drawn picture sinks to show the enemies' floor.
TEST_F(LevelTest, TheDrawnViewSinksToTheLowestFloorAndTheCameraObjectStaysWhereItFollows) {
    engine::GameObject* ground = scene().CreateGameObject("Ground");
    ground->SetLayer(StaticValue::LAYER_GROUND());
    ground->transform().SetPosition({10, 1});
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({40, 2});  // its top at y 2
    CameraFollow* cam = MakeCamera({10, 4});
    cam->SetCameraSize(4);
    cam->marginLeft = -100;
    cam->marginRight = 100;
    cam->marginBottom = 0;
    cam->marginTop = 14;
    engine::GameObject* target = scene().CreateGameObject("Target");
    target->transform().SetPosition({10, 6});
    cam->SetTarget(target);
    Frames(300);
    const float cameraY = 6 + cam->paddingVertical;
    EXPECT_NEAR(cam->transform().position().y, cameraY, 1e-3f) << "the camera object follows as before";
    auto* view = cam->GetComponent<engine::Camera>();
    const engine::Rect seen = view->VisibleWorldRect();
    EXPECT_NEAR(seen.y, 2 - CameraFollow::kFloorShown, 1e-3f) << "the floor and a strip of ground under it";
    EXPECT_GE(seen.y + seen.h, 6 + CameraFollow::kTargetHeadroom - 1e-3f) << "the target stays in the picture";

    // Back on the floor the picture and the camera object agree again.
    target->transform().SetPosition({10, 2});
    Frames(300);
    EXPECT_NEAR(view->position().y, cam->transform().position().y, 1e-3f);
    EXPECT_NEAR(cam->viewDrop(), 0, 1e-3f);
}

}  // namespace
}  // namespace level_test
