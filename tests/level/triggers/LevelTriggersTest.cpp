// The level's own triggers: the upper-floor camera lock fires once for the soldier's collider,
// the automatic door opens once and shows what was behind it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "foundation/StaticValue.h"
#include "level/CameraFollow.h"
#include "level/triggers/TriggerLockType2.h"
#include "level/triggers/TriggerOpenTransportDoor.h"

namespace {

using namespace game;
using engine::GameObject;
using engine::Vector2;

// Moves kinematic boxes in and out of trigger volumes and steps the engine at 60 frames a second,
// so that the enter events come from the physics itself. Mover sets the tag of the collider's
// object and of its root separately, because the triggers differ in which one they accept. Trigger
// builds the sensor volume around the component under test. In each test the figure that must not
// set off the trigger comes first, then the one that must, and the later checks show what the
// trigger leaves behind.
class LevelTriggersTest : public test::GameSandboxTest {
protected:
    static engine::Scene& scene() { return engine::SceneManager::ActiveScene(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Step(1.0 / 60.0);
    }
    // A kinematic box: tagged on the box's own object, or on its parent only.
    GameObject* Mover(const char* tagOnBox, const char* tagOnRoot, Vector2 at) {
        GameObject* root = scene().CreateGameObject("Mover");
        root->SetTag(tagOnRoot);
        root->transform().SetPosition(at);
        // The body sits on the root and the collider on a child, so a contact involves two objects
        // whose tags can differ.
        root->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        GameObject* box = scene().CreateGameObject("Box", root);
        box->SetTag(tagOnBox);
        box->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 1});
        return root;
    }
    template <class T>
    T* Trigger(GameObject* parent, Vector2 at) {
        GameObject* g = scene().CreateGameObject("Trigger", parent);
        // Set in world space after parenting, so `at` means the same with or without a parent.
        g->transform().SetPosition(at);
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetSize({1, 3});
        box->SetIsTrigger(true);
        // Added last, so the component finds its collider already in place, sized and marked as a
        // trigger.
        return g->AddComponent<T>();
    }
};

TEST_F(LevelTriggersTest, CameraLockFiresOnceForAColliderTaggedPlayer) {
    GameObject* cam = scene().CreateGameObject("Main Camera");
    cam->AddComponent<engine::Camera>();
    auto* follow = cam->AddComponent<CameraFollow>();
    GameObject* shown = scene().CreateGameObject("Upstairs");
    shown->SetActive(false);
    GameObject* hidden = scene().CreateGameObject("Downstairs");
    auto* t = Trigger<TriggerLockType2>(nullptr, {0, 0});
    t->objShow = {"Upstairs"};
    t->objHide = {"Downstairs"};
    t->cameraMarginPoint = {42, 0};
    // Tagged only at the root: this trigger reads the touching collider's own tag.
    GameObject* other = Mover(StaticValue::TAG_NONE, StaticValue::TAG_PLAYER, {-5, 0});
    other->transform().SetPosition({0, 0});
    Frames(2);
    EXPECT_FALSE(t->fired);
    // Created 5 units away and then moved in, so the overlap begins as a fresh entry. The first
    // mover is still inside the trigger and must not have used it up.
    GameObject* soldier = Mover(StaticValue::TAG_PLAYER, StaticValue::TAG_PLAYER, {-5, 0});
    soldier->transform().SetPosition({0, 0});
    Frames(2);
    EXPECT_TRUE(t->fired);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FLOAT_EQ(follow->marginLeft, 42);
    // The margin is put back to 0 before the soldier leaves and returns. A second firing would set
    // it to 42 again, so the 0 at the end proves there was none.
    follow->SetMarginLeft(0);
    soldier->transform().SetPosition({-5, 0});
    Frames(2);
    soldier->transform().SetPosition({0, 0});
    Frames(2);
    EXPECT_FLOAT_EQ(follow->marginLeft, 0);  // spent
}

TEST_F(LevelTriggersTest, AutomaticDoorRisesOnceAndShowsWhatWasBehind) {
    GameObject* door = scene().CreateGameObject("Door");
    door->transform().SetPosition({0, 1});
    GameObject* behind = scene().CreateGameObject("Lab");
    auto* sensor = Trigger<LabAutoDoorSensor>(door, {0, 1});
    sensor->objectShowWhenOpen = {"Lab"};
    sensor->Awake();  // the names are set after creation here; it hides them again
    EXPECT_FALSE(behind->activeSelf());
    // Stands inside the sensor from the start, with the enemy tag on both objects, so neither way
    // of reading the tag may open the door.
    GameObject* enemy = Mover(StaticValue::TAG_ENEMY, StaticValue::TAG_ENEMY, {0, 1});
    Frames(2);
    EXPECT_FALSE(sensor->isOpeningDoor);
    enemy->SetActive(false);
    // Tagged at the root only, which the camera lock refuses but this sensor accepts.
    GameObject* soldier = Mover(StaticValue::TAG_NONE, StaticValue::TAG_PLAYER, {-5, 1});
    soldier->transform().SetPosition({0, 1});
    Frames(2);
    EXPECT_TRUE(sensor->isOpeningDoor);
    // 90 frames are 1.5 s, enough for the door to finish rising. The hidden object is checked
    // after that.
    Frames(90);
    EXPECT_TRUE(sensor->isOpen);
    EXPECT_NEAR(door->transform().position().y, 1 + LabAutoDoorSensor::kRise, 1e-4f);
    // The sensor is a child of the door and rises with it, so the door must finish opening without
    // the soldier staying in contact.
    EXPECT_TRUE(behind->activeSelf());
}

TEST_F(LevelTriggersTest, TransportDoorOpensThenCarriesTheSoldierUpstairsOnceAndCloses) {
    GameObject* g = scene().CreateGameObject("Transport");
    GameObject* start = scene().CreateGameObject("StartDoor", g);
    start->transform().SetPosition({0, 1});
    GameObject* end = scene().CreateGameObject("EndDoor", g);
    end->transform().SetPosition({0, 9});
    GameObject* enter = scene().CreateGameObject("TriggerPlayerEnter", g);
    auto* box = enter->AddComponent<engine::BoxCollider2D>();
    box->SetSize({1, 3});
    box->SetIsTrigger(true);
    enter->AddComponent<TransportDoorEnter>();
    auto* door = g->AddComponent<TriggerOpenTransportDoor>();
    // The start door has to rise from 1 to 3 and the end door from 9 to 11; each shut position is
    // where the door stood when Awake ran.
    door->startDoorOpenPosition = {0, 3};
    door->endDoorOpenPosition = {0, 11};
    door->playerPoint = {2, 8};
    door->Awake();  // the points are set after creation here
    // Placed in the entrance at once, while the start door is still down, so the contact must be
    // ignored.
    GameObject* soldier = Mover(StaticValue::TAG_NONE, StaticValue::TAG_PLAYER, {0, 1});
    Frames(2);
    EXPECT_FALSE(door->isUsed);  // the way in is shut until the start door is up
    // He steps away for 70 frames, about 1.17 s, while the start door reaches its open height.
    // Coming back then counts as a new entry.
    soldier->transform().SetPosition({-5, 1});
    Frames(70);
    EXPECT_NEAR(start->transform().position().y, 3, 1e-4f);
    soldier->transform().SetPosition({0, 1});
    Frames(2);
    EXPECT_TRUE(door->isUsed);
    // The soldier's root is what gets moved, not the box that touched the trigger, and it lands
    // exactly on playerPoint.
    EXPECT_EQ(soldier->transform().position(), Vector2(2, 8));
    // Another 1.5 s lets the doors finish. The end door must then be back at 9, the height it
    // started from.
    Frames(90);
    EXPECT_FALSE(door->isClosingDoor);
    EXPECT_NEAR(end->transform().position().y, 9, 1e-4f);
}

}  // namespace
