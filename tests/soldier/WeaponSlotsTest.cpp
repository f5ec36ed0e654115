// Weapon switching: the normal, special and drop guns and the melee weapon, and replacing one
// drop gun with another.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "soldier/WeaponSlots.h"

namespace game {
namespace {

// Drives weapon switching on bare game objects: the fixture opens an empty scene, makes three
// inactive objects and puts references to them in the normal, special and melee slots. The tests
// then call Switch and compare what the slots report with which objects are active. The setup
// leaves the drop gun slot empty, so the tests that need one make it themselves and hand it in
// through ReplaceDropGun.
class WeaponSlotsTest : public test::GameSandboxTest {
protected:
    void SetUp() override {
        GameSandboxTest::SetUp();
        engine::SceneManager::RegisterScene("Slots", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("Slots");
        scene = &engine::SceneManager::ActiveScene();
        normal = Make("normal");
        special = Make("special");
        melee = Make("melee");
        slots.normalGun = WeaponSlots::Ref(normal);
        slots.specialGun = WeaponSlots::Ref(special);
        slots.meleeWeapon = WeaponSlots::Ref(melee);
    }
    engine::GameObject* Make(const char* name) {
        engine::GameObject* g = scene->CreateGameObject(name);
        // A new weapon starts hidden, so when a test later finds it active, a switch must have
        // shown it.
        g->SetActive(false);
        return g;
    }
    engine::Scene* scene = nullptr;
    engine::GameObject *normal = nullptr, *special = nullptr, *melee = nullptr;
    WeaponSlots slots;
};

TEST_F(WeaponSlotsTest, SwitchShowsOneWeaponAndTracksNormalGunUse) {
    EXPECT_TRUE(slots.Switch(WeaponType::NormalGun));
    EXPECT_FALSE(slots.Switch(WeaponType::NormalGun));  // already in hand
    EXPECT_TRUE(normal->activeSelf());
    EXPECT_TRUE(slots.IsUsingNormalGun());

    EXPECT_TRUE(slots.Switch(WeaponType::MeleeWeapon));
    EXPECT_FALSE(normal->activeSelf());
    EXPECT_TRUE(melee->activeSelf());
    EXPECT_FALSE(slots.IsGunInHand());
    // The slots remember the gun that was in hand before the melee weapon, and this is where they
    // would return.
    EXPECT_EQ(slots.AfterMeleeTarget(), WeaponType::NormalGun);

    EXPECT_TRUE(slots.Switch(WeaponType::SpecialGun));
    EXPECT_FALSE(slots.IsUsingNormalGun());
    EXPECT_FALSE(melee->activeSelf());
    EXPECT_TRUE(slots.Switch(WeaponType::Grenade));  // a throw keeps the gun shown
    EXPECT_TRUE(special->activeSelf());
}

TEST_F(WeaponSlotsTest, SwitchButtonPrefersTheDropGun) {
    slots.Switch(WeaponType::NormalGun);
    EXPECT_EQ(slots.SwitchButtonTarget(), WeaponType::SpecialGun);
    engine::GameObject* drop = Make("drop");
    // ReplaceDropGun returns the gun it displaced; the slot was empty, so the returned reference
    // tests false.
    EXPECT_FALSE(slots.ReplaceDropGun(WeaponSlots::Ref(drop)));
    EXPECT_EQ(slots.SwitchButtonTarget(), WeaponType::DropGun);
    slots.Switch(WeaponType::DropGun);
    EXPECT_EQ(slots.SwitchButtonTarget(), WeaponType::NormalGun);
    EXPECT_EQ(slots.AfterMeleeTarget(), WeaponType::DropGun);

    // Dropping the gun that is in hand does three things: it empties the slot, hides the object
    // and falls back to the normal gun.
    slots.UnequipDropGun();
    EXPECT_FALSE(slots.HasDropGun());
    EXPECT_FALSE(drop->activeSelf());
    EXPECT_EQ(slots.CurrentType(), WeaponType::NormalGun);
    EXPECT_EQ(slots.Current(), normal);

    // With the normal gun in hand and no drop or special gun, the button has no target; the melee
    // weapon, still in its slot, is not offered.
    slots.specialGun.Reset();
    EXPECT_EQ(slots.SwitchButtonTarget(), WeaponType::None);  // nothing to switch to
    EXPECT_FALSE(slots.Switch(WeaponType::SpecialGun));       // a missing weapon is refused
    EXPECT_EQ(slots.Current(), normal);
}

TEST_F(WeaponSlotsTest, SecondDropGunReplacesTheFirstInHand) {
    slots.Switch(WeaponType::NormalGun);
    engine::GameObject* first = Make("drop1");
    slots.ReplaceDropGun(WeaponSlots::Ref(first));
    slots.Switch(WeaponType::DropGun);
    ASSERT_EQ(slots.Current(), first);

    engine::GameObject* second = Make("drop2");
    WeaponSlots::Ref old = slots.ReplaceDropGun(WeaponSlots::Ref(second));
    // The displaced gun is still alive here, so destroying it is left to the caller.
    ASSERT_EQ(old.Get(), first);
    engine::Destroy(first);
    engine::Runtime::StepFrames(1);  // destruction happens at the end of the frame
    EXPECT_FALSE(old);

    // Same type in hand, but another weapon: the switch must happen.
    EXPECT_TRUE(slots.Switch(WeaponType::DropGun));
    EXPECT_EQ(slots.Current(), second);
    EXPECT_TRUE(second->activeSelf());
}

TEST_F(WeaponSlotsTest, ForgetCurrentMakesTheNextSwitchHappen) {
    slots.Switch(WeaponType::NormalGun);
    // Without this call the second switch to the same type would return false, as for a weapon
    // already in hand.
    slots.ForgetCurrent();
    EXPECT_EQ(slots.Current(), nullptr);
    EXPECT_TRUE(slots.Switch(WeaponType::NormalGun));
}

}  // namespace
}  // namespace game
