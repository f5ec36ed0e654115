/*
 * Covers two ways of sharing objects: a pool that stores components and hands them out again, and
 * a per-type single instance that is found or created on demand. The pool tests follow objects
 * through Store, New and Clean and use handles to tell whether references from an earlier use
 * still count. The singleton tests go through lookup, creation, destruction, Reset and Claim.
 * Singleton state is static and outlives a test, so its fixture resets it first, while each pool
 * test has a pool of its own.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "foundation/ObjectPooling.h"
#include "foundation/Singleton.h"

namespace game {
namespace {

struct Bullet : engine::Component {};
// The type name matters: an instance created on demand gets an object called "HudManager".
struct HudManager : engine::Component {};

class PoolTest : public test::GameSandboxTest {
protected:
    static Bullet* MakeBullet() {
        return engine::SceneManager::ActiveScene().CreateGameObject("bullet")->AddComponent<Bullet>();
    }
    ObjectPooling<Bullet> pool;
};

TEST_F(PoolTest, NewIsLastInFirstOutAndRenewsHandles) {
    EXPECT_EQ(pool.New(), nullptr);
    Bullet* a = MakeBullet();
    Bullet* b = MakeBullet();
    engine::Handle<Bullet> oldB(b);
    engine::Handle<engine::GameObject> oldBObject(b->gameObject());
    ASSERT_TRUE(pool.Store(a));
    ASSERT_TRUE(pool.Store(b));
    // Store switches the object off, so it takes no part in the scene while it waits.
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(pool.Count(), 2);

    // b was stored last and so comes out first.
    EXPECT_EQ(pool.New(), b);
    // A reference kept from its earlier use (a target, an attacker) reads as gone.
    EXPECT_FALSE(oldB.IsValid());
    EXPECT_FALSE(oldBObject.IsValid());
    // Only handles made before New went stale; one made now resolves to the same component.
    EXPECT_EQ(engine::Handle<Bullet>(b).Get(), b);
    EXPECT_EQ(pool.New(), a);
    EXPECT_EQ(pool.New(), nullptr);
}

// Were the second Store accepted, two calls to New would return the same bullet to two users. The
// refusal returns false, logs one warning and leaves the count at 1.
TEST_F(PoolTest, StoringTwiceIsRefusedSoNoObjectIsHandedOutTwice) {
    Bullet* a = MakeBullet();
    engine::LogCapture log;
    EXPECT_TRUE(pool.Store(a));
    EXPECT_FALSE(pool.Store(a));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.New(), a);
    EXPECT_EQ(pool.New(), nullptr);
    // Null is refused with false as well, so it cannot come back out of New as if the pool were
    // empty.
    EXPECT_FALSE(pool.Store(nullptr));
    // Back in the pool after being taken is fine.
    EXPECT_TRUE(pool.Store(a));
}

TEST_F(PoolTest, ObjectsDestroyedWhileStoredAreSkipped) {
    Bullet* a = MakeBullet();
    Bullet* b = MakeBullet();
    pool.Store(a);
    pool.Store(b);
    engine::DestroyImmediate(b->gameObject());
    // The destroyed bullet no longer counts, and although it was stored last, New passes over it
    // and returns a.
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.New(), a);
    EXPECT_EQ(pool.New(), nullptr);
}

TEST_F(PoolTest, CleanKeepsAtMostEight) {
    std::vector<Bullet*> bullets;
    for (int i = 0; i < 12; ++i) {
        bullets.push_back(MakeBullet());
        pool.Store(bullets.back());
    }
    // The bullet stored last, and so one of the four that Clean gives up when it cuts 12 down to
    // 8.
    engine::Handle<Bullet> last(bullets[11]);
    pool.Clean();
    EXPECT_EQ(pool.Count(), 8);
    // Gives the destruction a frame to finish before the handle is checked.
    engine::Runtime::StepFrames(1);
    EXPECT_FALSE(last.IsValid());  // the surplus is destroyed
    // The eight stored first, 0 to 7, were kept, so number 7 is now on top. Taking it leaves the 7
    // that the next Clean does not touch.
    EXPECT_EQ(pool.New(), bullets[7]);

    pool.Clean();  // under the limit: nothing goes
    EXPECT_EQ(pool.Count(), 7);
}

class SingletonTest : public test::GameSandboxTest {
protected:
    void SetUp() override {
        GameSandboxTest::SetUp();
        // Drops the instance an earlier test may have left in the static state, after the base
        // class has set up the sandbox.
        Singleton<HudManager>::Reset();
    }
};

TEST_F(SingletonTest, FindsTheSceneComponentEvenWhenInactive) {
    auto* go = engine::SceneManager::ActiveScene().CreateGameObject("Hud");
    auto* hud = go->AddComponent<HudManager>();
    go->SetActive(false);
    // Exists only tells whether an instance is already known; it does not search, so it stays
    // false until Instance has found the component.
    EXPECT_FALSE(Singleton<HudManager>::Exists());
    EXPECT_EQ(Singleton<HudManager>::Instance(), hud);
    EXPECT_TRUE(Singleton<HudManager>::Exists());
}

TEST_F(SingletonTest, FindsPersistentComponent) {
    auto* go = engine::SceneManager::ActiveScene().CreateGameObject("Sound");
    auto* hud = go->AddComponent<HudManager>();
    engine::SceneManager::DontDestroyOnLoad(go);
    // The object is marked to survive scene loads, so the lookup has to reach beyond the ordinary
    // scene objects.
    EXPECT_EQ(Singleton<HudManager>::Instance(), hud);
}

TEST_F(SingletonTest, CreatesObjectNamedAfterTheKindAndForgetsDestroyedOne) {
    HudManager* created = Singleton<HudManager>::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->name(), "HudManager");
    EXPECT_EQ(Singleton<HudManager>::Instance(), created);
    // Asking again returned the same component and made no second one; true includes inactive
    // objects in the search.
    EXPECT_EQ(engine::SceneManager::ActiveScene().FindObjectsOfType<HudManager>(true).size(), 1u);

    engine::DestroyImmediate(created->gameObject());
    EXPECT_FALSE(Singleton<HudManager>::Exists());
    // A destroyed instance counts as none, so Instance creates a new one instead of returning a
    // dangling pointer.
    HudManager* again = Singleton<HudManager>::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsAlive());

    // Reset forgets without destroying: the next call finds the same component again.
    Singleton<HudManager>::Reset();
    EXPECT_FALSE(Singleton<HudManager>::Exists());
    EXPECT_EQ(Singleton<HudManager>::Instance(), again);
}

TEST_F(SingletonTest, ClaimKeepsTheFirstInstance) {
    auto* first = engine::SceneManager::ActiveScene().CreateGameObject("a")->AddComponent<HudManager>();
    auto* second = engine::SceneManager::ActiveScene().CreateGameObject("b")->AddComponent<HudManager>();
    // The first claim wins and a later one by another component gets false. Claiming again with
    // the winner is harmless and returns true, so a component may claim more than once.
    EXPECT_TRUE(Singleton<HudManager>::Claim(first));
    EXPECT_FALSE(Singleton<HudManager>::Claim(second));
    EXPECT_TRUE(Singleton<HudManager>::Claim(first));
    EXPECT_EQ(Singleton<HudManager>::Instance(), first);
}

}  // namespace
}  // namespace game
