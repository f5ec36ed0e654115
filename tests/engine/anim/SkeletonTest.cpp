/*
 * Checks how a skeleton's pose reaches the world: animation, skins, flips, held bones, and the
 * handles and followers tied to bones. The fixture puts one skeleton on an object, and most tests
 * set a state, step the runtime and compare world positions. Changes such as a flip or a released
 * bone are read back without a step, while handles and followers do their work during one. The
 * last tests need no scene and check loading, caching and error messages of the skeleton data.
 */
#include <gtest/gtest.h>

#include "AnimTestSkeleton.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "fixtures/sandbox/EngineSandbox.h"

using namespace engine;

namespace {

// Rotated bones pick up small rounding errors, so points are compared within 1e-4 per axis.
void ExpectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << "x";
    EXPECT_NEAR(a.y, b.y, 1e-4) << "y";
}

struct SkeletonFixture : engine::test::SandboxTest {
    GameObject* object = nullptr;
    SkeletonAnimation* anim = nullptr;
    void SetUp() override {
        SandboxTest::SetUp();
        object = SceneManager::ActiveScene().CreateGameObject("unit");
        // Away from the origin, a local point mistaken for a world point gives a wrong number: the
        // hand rests at 12, not 2.
        object->transform().SetPosition({10, 0});
        anim = object->AddComponent<SkeletonAnimation>();
        ASSERT_TRUE(anim->Initialize(animtest::TestData()));
    }
    // The name must be a bone of the skeleton, because the lookup result is dereferenced directly.
    Vector2 BoneAt(const char* name) { return anim->BoneWorldPosition(*anim->FindBone(name)); }
};

// Records the order of a frame: the component's Update, the animation's callbacks, LateUpdate.
struct Probe : Component {
    // Must be set before the first step, since both callbacks write through it.
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("update " + std::to_string(Time::frameCount())); }
    void LateUpdate() override { log->push_back("late " + std::to_string(Time::frameCount())); }
};

}  // namespace

TEST_F(SkeletonFixture, CallbacksRunAfterUpdateAndBeforeLateUpdateOfTheSameFrame) {
    std::vector<std::string> log;
    object->AddComponent<Probe>()->log = &log;
    anim->state().AddListener({.event = [&](TrackEntry&, const EventData& e) {
        log.push_back(e.name + " " + std::to_string(Time::frameCount()));
    }});
    anim->state().SetAnimation(0, "short", false);
    Runtime::Step(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"update 1", "hit 1", "late 1"}));
}

TEST_F(SkeletonFixture, GameTimeScaleHoldsTheSkeletonUnlessItRunsUnscaled) {
    // The track time goes 0, then 0.25 from real time, then 0.5: the last step adds 0.25 * 0.5 *
    // 2, the game's scale times the skeleton's own.
    TrackEntry* e = anim->state().SetAnimation(0, "once", false);
    Time::SetTimeScale(0);
    Runtime::Step(0.25);
    EXPECT_FLOAT_EQ(e->trackTime(), 0);
    anim->unscaledTime = true;
    Runtime::Step(0.25);
    EXPECT_FLOAT_EQ(e->trackTime(), 0.25f);
    Time::SetTimeScale(0.5f);
    anim->unscaledTime = false;
    anim->timeScale = 2;
    Runtime::Step(0.25);
    EXPECT_FLOAT_EQ(e->trackTime(), 0.5f);
}

TEST_F(SkeletonFixture, SkinsOverrideTheDefaultAndFallBackToIt) {
    Skeleton& s = *anim->skeleton();
    EXPECT_EQ(s.SlotAttachment(0)->color, (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
    ASSERT_TRUE(anim->SetSkin("red"));
    EXPECT_EQ(s.SlotAttachment(0)->color, Color::Red());
    anim->state().SetAnimation(0, "raise", false);
    Runtime::Step(0.1);
    ASSERT_NE(s.SlotAttachment(1), nullptr);  // not in "red": the default skin's gun
    EXPECT_EQ(s.SlotAttachment(1)->name, "gun");

    LogCapture capture;
    // A failed change leaves the earlier skin in place.
    EXPECT_FALSE(anim->SetSkin("blue"));
    EXPECT_TRUE(capture.Contains("Skin not found: blue (test_skeleton)"));
    EXPECT_EQ(anim->skinName(), "red");
}

TEST_F(SkeletonFixture, FlipMirrorsBonesAboutTheObject) {
    ExpectNear(BoneAt("hand"), {12, 0});
    ExpectNear(BoneAt("aim"), {10, 2});
    // The hand lies 2 to the right of the object at x 10, so it mirrors to 8; aim lies straight
    // above it and stays put.
    anim->SetFlipX(true);
    ExpectNear(BoneAt("hand"), {8, 0});
    ExpectNear(BoneAt("aim"), {10, 2});
    EXPECT_TRUE(anim->FacesLeft());
    object->transform().SetLocalFlip(true);  // the object's own flip undoes it
    ExpectNear(BoneAt("hand"), {12, 0});
    EXPECT_FALSE(anim->FacesLeft());
}

TEST_F(SkeletonFixture, HeldBoneStaysOnItsWorldPointWhileItsChildrenAnimate) {
    anim->state().SetAnimation(0, "slide", false);  // keys the arm's position
    // On a second track, so the arm's slide and the raise act together.
    anim->state().AddAnimation(1, "raise", false, 0);
    // The hold must win over the slide, which keys this same bone. The hand sits 1 from the arm,
    // so raised by 90 degrees it lands at (13, 1 + 1).
    ASSERT_TRUE(anim->SetBoneWorldPosition("arm", {13, 1}));
    for (int i = 0; i < 3; ++i) {
        Runtime::Step(0.25);
        ExpectNear(BoneAt("arm"), {13, 1});
        ExpectNear(BoneAt("hand"), {13, 2});  // raised 90 degrees about the held arm
    }
    object->transform().SetPosition({0, 0});  // the hold is a world point, not a local one
    // The bone's local position has to be worked out anew after the object moves, or the arm would
    // shift by 10 with it.
    Runtime::Step(0.25);
    ExpectNear(BoneAt("arm"), {13, 1});
    // The slide kept running under the hold, so its current value shows at once without another
    // step.
    anim->ReleaseBone("arm");
    ExpectNear(BoneAt("arm"), {3, 0});  // the slide's 1 + 2 at its end
}

TEST_F(SkeletonFixture, BoneHandleDrivesTheBoneUntilDisabled) {
    GameObject* handle = SceneManager::ActiveScene().CreateGameObject("aimHandle");
    handle->transform().SetPosition({20, 5});
    auto* h = handle->AddComponent<BoneHandle>();
    ASSERT_TRUE(h->SetBone(anim, "aim"));
    Runtime::Step(0.1);
    ExpectNear(BoneAt("aim"), {20, 5});
    handle->transform().SetPosition({21, 6});
    Runtime::Step(0.1);
    ExpectNear(BoneAt("aim"), {21, 6});
    // Switching the handle's object off gives the bone back to its own pose, (10, 2), on the next
    // step.
    handle->SetActive(false);
    Runtime::Step(0.1);
    ExpectNear(BoneAt("aim"), {10, 2});
}

TEST_F(SkeletonFixture, BoneFollowerTracksPositionRotationAndFlip) {
    GameObject* gun = SceneManager::ActiveScene().CreateGameObject("gun");
    auto* f = gun->AddComponent<BoneFollower>();
    f->followFlip = true;
    ASSERT_TRUE(f->SetBone(anim, "hand"));
    anim->state().SetAnimation(0, "raise", false);
    Runtime::Step(0.1);
    // The arm is at 11 and the hand 1 beyond it, so the raised hand is at (11, 1).
    ExpectNear(gun->transform().position(), {11, 1});
    EXPECT_NEAR(gun->transform().rotation(), 90, 1e-3);
    EXPECT_FALSE(gun->transform().flipped());

    anim->SetFlipX(true);
    object->transform().SetPosition({0, 0});
    // The follower catches up during the step. With the object at 0 the arm mirrors to -1, and the
    // hand stays 1 above it.
    Runtime::Step(0.1);
    ExpectNear(gun->transform().position(), {-1, 1});
    EXPECT_TRUE(gun->transform().flipped());
    ExpectNear(gun->transform().right(), {0, 1});  // still along the raised arm

    LogCapture capture;
    EXPECT_FALSE(f->SetBone(anim, "tail"));
    EXPECT_TRUE(capture.Contains("Bone not found: tail"));
}

TEST_F(SkeletonFixture, ColourAndAlphaOfTheWholeSkeleton) {
    anim->SetColor({1, 0, 0, 1});
    // Replaces just the alpha and keeps the red set before.
    anim->SetAlpha(0.5f);
    EXPECT_EQ(anim->color(), (Color{1, 0, 0, 0.5f}));
    EXPECT_TRUE(anim->Visible());
    anim->SetAlpha(0);
    EXPECT_FALSE(anim->Visible());
}

TEST(SkeletonData, DemoSoldierLoadsOnceThroughTheResources) {
    // Empties the cache so that the first Load below does not depend on which tests ran earlier.
    SkeletonData::ClearCache();
    auto a = SkeletonData::Load("Skeleton/demo_soldier");
    ASSERT_TRUE(a);
    // Compares pointers: both calls must hand out the very same data, not an equal copy.
    EXPECT_EQ(a, SkeletonData::Load("Skeleton/demo_soldier"));
    for (const char* name : {"idle", "move", "shootRifle", "aimRifle", "knife", "throwGrenade", "die", "victory"})
        EXPECT_NE(a->FindAnimation(name), nullptr) << name;
    EXPECT_NE(a->FindSkin("desert"), nullptr);
    // Bones are looked up by index here, so found means 0 or more, where animations and skins
    // answer with a pointer.
    EXPECT_GE(a->FindBone("gunBone"), 0);
    EXPECT_EQ(a->FindAnimation("shootRifle")->events.at(0).name, "shoot");
}

TEST(SkeletonData, MissingFileIsLoggedOnceAndAnswersNull) {
    // Failures are remembered as well, so a miss left over from before would swallow the one error
    // expected here.
    SkeletonData::ClearCache();
    LogCapture capture;
    EXPECT_EQ(SkeletonData::Load("Skeleton/nobody"), nullptr);
    EXPECT_EQ(SkeletonData::Load("Skeleton/nobody"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("Skeleton/nobody"));
}

// Each fault names the file and the JSON pointer of the value at fault.
TEST(SkeletonData, MalformedTablesNameTheFaultyValue) {
    // A valid bone and slot table without its outer braces. Cases add the braces and one more
    // section, so the fault lies in what they add.
    const std::string base = R"("bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}])";
    struct Case {
        std::string json, pointer;
    } cases[] = {
        {R"({"bones": [{"name": "root"}, {"name": "a", "parent": "hips"}]})", "/bones/1/parent"},
        {R"({"bones": [{"name": "root", "x": "1"}]})", "/bones/0/x"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "tail"}]})", "/slots/0/bone"},
        {"{" + base + R"(, "animations": {"x": {"slots": {"t": {}}}}})", "/animations/x/slots/t"},
        {"{" + base + R"(, "animations": {"x": {"duration": 1, "events": [{"time": 2, "name": "late"}]}}})",
         "/animations/x/events/0"},
        {"{" + base + R"(, "animations": {"x": {"slots": {"s": {"attachment": [{"time": 0, "name": "hat"}]}}}}})",
         "/animations/x/slots/s/attachment/0/name"},
        {"{" + base + R"(, "skins": {"default": {"s": {"a": {"type": "polygon", "points": [[0, 0], [1, 0]]}}}}})",
         "/skins/default/s/a/points"},
        {"{" + base + R"(, "skins": {"default": {"s": {"a": {"type": "star"}}}}})", "/skins/default/s/a/type"},
        {"{" + base + R"(, "animations": {"x": {"bones": {"root": {"spin": []}}}}})", "/animations/x/bones/root/spin"},
    };
    for (const Case& c : cases) {
        // A fresh capture per case, so a message from an earlier one cannot satisfy this check.
        LogCapture capture;
        EXPECT_EQ(SkeletonData::Parse(Json::parse(c.json), "Skeleton/bad.json"), nullptr) << c.json;
        // The closing colon pins the whole pointer: one that went on deeper, past "/slots/t" for
        // example, would not match.
        EXPECT_TRUE(capture.Contains("Skeleton/bad.json: " + c.pointer + ":"))
            << c.pointer << " in " << (capture.Entries().empty() ? "" : capture.Entries()[0].text);
    }
}
