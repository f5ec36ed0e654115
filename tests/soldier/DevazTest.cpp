// The soldier in a small level: a floor, the soldier's template, scripted stick and buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Templates.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TempFolder.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerDataLoader.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"
#include "profile/static/StaticDataLoader.h"
#include "soldier/BoosterRules.h"
#include "soldier/Devaz.h"
#include "soldier/DevazButtons.h"
#include "soldier/DevazRun.h"
#include "soldier/SoldierScene.h"
#include "units/UnitDieData.h"
#include "units/UnitRegistry.h"
#include "weapons/BaseGun.h"
#include "weapons/WeaponComponents.h"
#include "weapons/grenades/BaseGrenade.h"
#include "weapons/melee/BaseMeleeWeapon.h"

namespace game {
namespace {

class DevazTest : public test::GameSandboxTest {
protected:
    DevazTest() : GameSandboxTest(test::GamePart::Soldier) {}
    void SetUp() override {
        GameSandboxTest::SetUp();
        test::OpenSoldierScene("DevazTest");
        BeforeSoldier();
        engine::GameObject* go = engine::Templates::Instantiate("Devaz/devaz_0", nullptr, engine::Vector2{0, 0});
        ASSERT_NE(go, nullptr);
        soldier = go->GetComponent<Devaz>();
        ASSERT_NE(soldier, nullptr);
        soldier->Active(0, 1, {0, 0});
        Frames(30);  // lands and settles
    }
    // Runs before the soldier is made (the level and the buttons are there).
    virtual void BeforeSoldier() {}
    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    static engine::ScriptedInput& In() { return engine::Input::Scripted(); }
    Devaz* soldier = nullptr;
};

TEST_F(DevazTest, RunsJumpsAndCrouchesByTheStick) {
    ASSERT_TRUE(soldier->isGrounded);
    EXPECT_EQ(soldier->state, PlayerState::Idle);

    In().SetAxis("Horizontal", 1);
    Frames(60);
    EXPECT_EQ(soldier->state, PlayerState::Move);
    EXPECT_GT(soldier->transform().position().x, 1.5f);
    // The speed cap holds: never faster than the move speed.
    EXPECT_LE(soldier->Rigid()->velocity().x, soldier->stats.moveSpeed + 1e-3f);
    EXPECT_TRUE(soldier->IsFacingRight());

    In().SetAxis("Horizontal", -1);
    Frames(5);
    EXPECT_FALSE(soldier->IsFacingRight());

    In().SetAxis("Horizontal", 0);
    In().SetAxis("Vertical", -1);
    Frames(3);
    EXPECT_EQ(soldier->state, PlayerState::Crouch);
    auto* box = soldier->GetComponent<engine::BoxCollider2D>();
    EXPECT_FLOAT_EQ(box->size().y, Devaz::kCrouchBoxHeight);
    EXPECT_FLOAT_EQ(box->offset().y, Devaz::kCrouchBoxOffsetY);

    In().SetAxis("Vertical", 0);
    In().Tap("Jump");
    Frames(10);
    EXPECT_EQ(soldier->state, PlayerState::Jump);
    EXPECT_GT(soldier->transform().position().y, 0.5f);
    EXPECT_FLOAT_EQ(box->size().y, Devaz::kStandBoxHeight);
    Frames(120);
    EXPECT_TRUE(soldier->isGrounded);
    EXPECT_EQ(soldier->state, PlayerState::Idle);
}

TEST_F(DevazTest, TheSpeedCapKeepsTheWayHeMovesWhateverTheStick) {
    // Thrown faster than his move speed in the air (a blast, a ride), each way, with the stick
    // at rest, pushed along, and pushed against.
    struct Case {
        float throwX, stick;
    } cases[] = {{-30, 0}, {30, 0}, {-30, -1}, {30, 1}, {-30, 1}, {30, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("thrown " + std::to_string(c.throwX) + ", stick " + std::to_string(c.stick));
        In().SetAxis("Horizontal", 0);
        Frames(60);
        In().Tap("Jump");
        Frames(3);
        ASSERT_EQ(soldier->state, PlayerState::Jump);
        In().SetAxis("Horizontal", c.stick);
        soldier->Rigid()->SetVelocity({c.throwX, soldier->Rigid()->velocity().y});
        Frames(1);
        float vx = soldier->Rigid()->velocity().x;
        EXPECT_LE(std::fabs(vx), soldier->stats.moveSpeed + 1e-3f);
        EXPECT_GT(vx * c.throwX, 0) << "the cap turned him round";
        Frames(120);
    }
}

TEST_F(DevazTest, FireHeldShootsAtTheGunsRate) {
    BaseGun* gun = soldier->CurrentGun();
    ASSERT_NE(gun, nullptr);
    float rate = soldier->stats.AttackRate();
    ASSERT_GT(rate, 0.0f);
    In().Press("Fire");
    Frames(120);  // two seconds
    In().Release("Fire");
    Frames(30);
    int expected = static_cast<int>(2.0f / rate);
    EXPECT_GE(soldier->shotsFired, expected - 1);
    EXPECT_LE(soldier->shotsFired, expected + 1);
    int before = soldier->shotsFired;
    Frames(60);
    EXPECT_EQ(soldier->shotsFired, before);  // released: no more shots
}

TEST_F(DevazTest, SecondDropGunReplacesTheFirstAndStaysInHand) {
    soldier->GetGunDrop(StaticValue::GUN_ID_SPREAD);
    engine::GameObject* first = soldier->weapons.Current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(soldier->weapons.CurrentType(), WeaponType::DropGun);

    soldier->GetGunDrop(StaticValue::GUN_ID_ROCKET_CHASER);
    Frames(2);  // the replaced gun is destroyed at the end of the frame
    BaseGun* gun = soldier->CurrentGun();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->id, StaticValue::GUN_ID_ROCKET_CHASER);
    EXPECT_TRUE(gun->gameObject()->activeSelf());
    EXPECT_GT(gun->ammo, 0);

    int ammo = gun->ammo;
    In().Press("Fire");
    Frames(20);
    EXPECT_GT(soldier->shotsFired, 0);  // it fires
    EXPECT_LE(gun->ammo, ammo);

    soldier->TrySwitchGun();
    EXPECT_EQ(soldier->weapons.CurrentType(), WeaponType::NormalGun);
    soldier->TrySwitchGun();
    EXPECT_EQ(soldier->CurrentGun(), gun);
    soldier->GetGunDrop(StaticValue::GUN_ID_ROCKET_CHASER);  // the same kind refills
    EXPECT_EQ(soldier->CurrentGun(), gun);
    EXPECT_EQ(gun->ammo, gun->FullAmmo());

    soldier->OnSpecialGunOutOfAmmo();
    EXPECT_EQ(soldier->weapons.CurrentType(), WeaponType::NormalGun);
    EXPECT_FALSE(soldier->weapons.HasDropGun());
}

TEST_F(DevazTest, ReviveBlinksImmortalAndTheWonStageOutlastsIt) {
    AttackData hit(nullptr, 5000);
    soldier->TakeDamage(hit.damage);
    ASSERT_TRUE(soldier->isDead);
    EXPECT_EQ(soldier->state, PlayerState::Die);

    soldier->OnReviveByGem();
    EXPECT_FALSE(soldier->isDead);
    EXPECT_EQ(soldier->countRevive, 1);
    EXPECT_FLOAT_EQ(soldier->stats.hp, soldier->stats.maxHp * 0.5f);
    EXPECT_TRUE(soldier->isImmortal);
    soldier->TakeDamage(100.0f);
    EXPECT_FLOAT_EQ(soldier->stats.hp, soldier->stats.maxHp * 0.5f);  // blocked

    Frames(13);  // each 0.2 s step ends on the frame that passes it
    EXPECT_FLOAT_EQ(soldier->Skeleton()->color().a, 0.5f);
    Frames(13);
    EXPECT_FLOAT_EQ(soldier->Skeleton()->color().a, 1.0f);

    soldier->OnFinishStage(10);  // the stage is won during the blink
    Frames(200);                 // the blink (3 s) is over
    EXPECT_FALSE(soldier->immortal.Holds(ImmortalSource::Revive));
    EXPECT_FALSE(soldier->isBlinkingEffect);
    EXPECT_TRUE(soldier->isImmortal);
    EXPECT_FLOAT_EQ(soldier->Skeleton()->color().a, 1.0f);
}

// A campaign stage allows one revive: the first death offers the save-me popup, the second
// ends the run at once.
TEST_F(DevazTest, SecondDeathEndsTheRunWithoutThePopup) {
    struct CountingRun : DevazRun {
        int popups = 0;
        bool OpenSaveMe(float) override {
            ++popups;
            return true;
        }
    } run;
    DevazRun::SetCurrent(&run);
    int ends = 0;
    bool won = true;
    EventDispatcher::Instance().RegisterListener<EventID::GameEnd>(soldier, [&](const bool& w) {
        ++ends;
        won = w;
    });

    soldier->TakeDamage(5000.0f);
    Frames(300);  // the death animation completes
    EXPECT_EQ(run.popups, 1);
    EXPECT_EQ(ends, 0);

    soldier->OnReviveByGem();
    Frames(300);  // past the revive blink
    soldier->TakeDamage(5000.0f);
    Frames(300);
    EXPECT_EQ(run.popups, 1) << "no second offer";
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(won);
    DevazRun::ClearCurrent(&run);
}

TEST_F(DevazTest, KillsPostCombosButBossesDoNot) {
    int last = 0, posts = 0;
    EventDispatcher::Instance().RegisterListener<EventID::GetComboKill>(soldier, [&](const int& n) {
        last = n;
        ++posts;
    });
    UnitDieData kill;
    kill.attackData = AttackData(soldier, 10, 0, false, WeaponType::NormalGun, 0);
    EventDispatcher::Instance().PostEvent<EventID::UnitDie>(nullptr, kill);
    EventDispatcher::Instance().PostEvent<EventID::UnitDie>(nullptr, kill);
    EXPECT_EQ(last, 2);
    EventDispatcher::Instance().PostEvent<EventID::TimeOutComboKill>(nullptr);
    EventDispatcher::Instance().PostEvent<EventID::UnitDie>(nullptr, kill);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(posts, 3);
}

TEST_F(DevazTest, SetLookDirTurnsHimAndHisGunWhateverTheStickLastSaid) {
    In().SetAxis("Horizontal", -1);
    Frames(5);
    In().SetAxis("Horizontal", 0);
    Frames(2);
    ASSERT_FALSE(soldier->IsFacingRight());
    soldier->SetLookDir(true);  // boarding the boat: he rides facing forward
    EXPECT_TRUE(soldier->IsFacingRight());
    engine::GameObject* group = soldier->gameObject()->FindChild("GroupWeapon");
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->transform().localRotation(), 0);
    Frames(5);  // a still stick keeps it
    EXPECT_TRUE(soldier->IsFacingRight());
}

// Fire held before he starts listening (all the way down from the transport jet) still fires.
// The boosters chosen before a stage, on the soldier in play: his statistics after each change of
// weapon or modifier, the grenade he throws, the coin magnet; and nothing of it outside a campaign.
class DevazBoosterTest : public DevazTest {
protected:
    void SetUp() override {
        DevazTest::SetUp();
        ASSERT_TRUE(StaticDataLoader::LoadStaticData());
        prefs = engine::Preferences::Open(temp.Path());
        ProfileManager::Init("qjv", "Hw4RbLp8", &prefs);
        ASSERT_TRUE(PlayerDataLoader::LoadPlayerData());
    }
    void TearDown() override {
        ProfileManager::Clear();
        PlayerRecords::Instance().Clear();
        DevazTest::TearDown();
    }
    void Choose(std::vector<BoosterType> types) {
        PlayerRecords::Instance().selectingBoosters.Assign(std::move(types));
        soldier->ReloadStats();
    }
    engine::test::TempFolder temp;
    engine::Preferences prefs;
};

TEST_F(DevazBoosterTest, ChosenBoostersActOnHimForTheWholeStage) {
    Choose({});
    const UnitStats plain = soldier->stats;
    const float baseSpeed = soldier->baseStats ? soldier->baseStats->MoveSpeed() : 0;
    ASSERT_GT(plain.damage, 0);
    ASSERT_GT(baseSpeed, 0);
    EXPECT_FALSE(GameData::Instance().isAutoCollectCoin);

    Choose({BoosterType::Hp, BoosterType::Damage, BoosterType::CoinMagnet, BoosterType::Speed, BoosterType::Critical});
    EXPECT_FLOAT_EQ(soldier->stats.damage, plain.damage * 1.1f);
    EXPECT_FLOAT_EQ(soldier->stats.moveSpeed, plain.moveSpeed + 0.1f * baseSpeed);
    EXPECT_FLOAT_EQ(soldier->stats.criticalRate, plain.criticalRate * 1.1f);
    EXPECT_FLOAT_EQ(soldier->stats.maxHp, plain.maxHp);
    EXPECT_TRUE(soldier->isDamageBuffed && soldier->isSpeedBuffed && soldier->isCriticalBuffed);
    EXPECT_TRUE(GameData::Instance().isAutoCollectCoin);

    // Still there after the statistics are put together again (a gun switched, a modifier).
    soldier->ReloadStats();
    EXPECT_FLOAT_EQ(soldier->stats.damage, plain.damage * 1.1f);

    // He runs no faster than his boosted speed, and reaches more than his plain one.
    In().SetAxis("Horizontal", 1);
    Frames(90);
    const float vx = soldier->Rigid()->velocity().x;
    In().SetAxis("Horizontal", 0);
    EXPECT_LE(vx, soldier->stats.moveSpeed + 1e-3f);
    EXPECT_GT(vx, plain.moveSpeed + 1e-3f);

    // Outside a campaign stage the boosters do nothing.
    struct SurvivalRun : DevazRun {
        GameMode Mode() const override { return GameMode::Survival; }
    } survival;
    DevazRun::SetCurrent(&survival);
    soldier->ReloadStats();
    EXPECT_FLOAT_EQ(soldier->stats.damage, plain.damage);
    DevazRun::ClearCurrent(&survival);
}

// A target in front of him that keeps every hit that reaches it.
class HitTarget : public BaseUnit {
public:
    void TakeDamage(AttackData& a) override { hits.push_back(a); }
    std::string_view TypeName() const override { return "HitTarget"; }
    std::vector<AttackData> hits;
};

TEST_F(DevazBoosterTest, TheDamageBoosterRaisesWhatHisShotsDealToAnEnemyByATenth) {
    SimpleUnitRegistry units;
    UnitRegistry::SetCurrent(&units);
    engine::GameObject* e = engine::SceneManager::ActiveScene().CreateGameObject("Enemy");
    e->SetTag(StaticValue::TAG_ENEMY);
    e->SetLayer(StaticValue::LAYER_BODY_ENEMY());
    e->transform().SetPosition({3, 1});
    e->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
    e->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 2});
    HitTarget* enemy = e->AddComponent<HitTarget>();
    units.AddUnit(enemy);

    // The damage of the plain (not critical) hits of two seconds of fire.
    auto plainHits = [&] {
        enemy->hits.clear();
        In().Press("Fire");
        Frames(120);
        In().Release("Fire");
        Frames(60);
        std::vector<float> dealt;
        for (const AttackData& a : enemy->hits)
            if (!a.isCritical) dealt.push_back(a.damage);
        return dealt;
    };
    Choose({});
    const std::vector<float> without = plainHits();
    Choose({BoosterType::Damage});
    const std::vector<float> with = plainHits();
    ASSERT_GE(without.size(), 3u);
    ASSERT_GE(with.size(), 3u);
    for (float d : without) EXPECT_FLOAT_EQ(d, without.front());
    for (float d : with) EXPECT_FLOAT_EQ(d, without.front() * 1.1f);
    UnitRegistry::ClearCurrent(&units);
}

TEST_F(DevazBoosterTest, TheCriticalBoosterRaisesHowOftenHisShotsAreCriticalByATenth) {
    // The share of critical shot records among many, drawn from one seeded stream.
    auto criticalShare = [&] {
        engine::Random::SeedAll(20261225);
        constexpr int kShots = 200000;
        int critical = 0;
        for (int i = 0; i < kShots; ++i) critical += soldier->GetGunAttackData()->isCritical;
        return static_cast<double>(critical) / kShots;
    };
    Choose({});
    const double plainRate = soldier->stats.criticalRate / 100.0;
    ASSERT_GT(plainRate, 0.05);
    const double without = criticalShare();
    Choose({BoosterType::Critical});
    const double with = criticalShare();
    constexpr double kTolerance = 0.0025;  // about 3.5 standard deviations of 200000 draws
    EXPECT_NEAR(without, plainRate, kTolerance);
    EXPECT_NEAR(with, plainRate * 1.1, kTolerance);
    EXPECT_GT(with - without, plainRate * 0.1 - 2 * kTolerance);
}

class DevazHeldFireTest : public DevazTest {
protected:
    void BeforeSoldier() override {
        In().SetButton("Fire", true);
        Frames(3);  // the press went by before he was there to hear it
    }
};

TEST_F(DevazHeldFireTest, AFireButtonHeldBeforeHeStartsCountsAsHeld) {
    EXPECT_TRUE(soldier->isFiring);
    EXPECT_GT(soldier->shotsFired, 0);
}

// A run that hands the soldier the player's grenades and knife, and counts the grenades taken
// from the stored stock.
class LoadoutRun : public DevazRun {
public:
    DevazLoadout Loadout() const override {
        DevazLoadout lo;
        lo.meleeWeaponId = 600;
        lo.grenadeId = 500;
        lo.grenadeQuantity = 2;
        lo.grenadeCooldown = 0.2f;
        return lo;
    }
    void ConsumeGrenade(int grenadeId) override { consumed.push_back(grenadeId); }
    std::vector<int> consumed;
};

class DevazLoadoutTest : public DevazTest {
protected:
    // Provided to the test's scene before the soldier is made (it reads its loadout then).
    void BeforeSoldier() override { DevazRun::SetCurrent(&run); }
    void TearDown() override {
        DevazRun::ClearCurrent(&run);
        DevazTest::TearDown();
    }
    BaseGrenade* LiveGrenade() const { return engine::SceneManager::ActiveScene().FindObjectOfType<BaseGrenade>(); }
    LoadoutRun run;
};

// A target that only counts what reaches it.
class Dummy : public BaseUnit {
public:
    void TakeDamage(AttackData& a) override { taken.push_back(a.weapon); }
    std::string_view TypeName() const override { return "Dummy"; }
    std::vector<WeaponType> taken;
};

TEST_F(DevazLoadoutTest, AGrenadeFliesAFewStepsAheadWithTheAssetsBlastAndLeavesTheStock) {
    ASSERT_EQ(soldier->numberOfGrenade, 2);
    In().Tap("Grenade");
    BaseGrenade* g = nullptr;
    for (int i = 0; i < 60 && g == nullptr; ++i) {
        Frames(1);
        g = LiveGrenade();
    }
    ASSERT_NE(g, nullptr) << "the throw's animation event releases a grenade";
    EXPECT_EQ(soldier->numberOfGrenade, 1);
    EXPECT_EQ(run.consumed, std::vector<int>{500});
    ASSERT_TRUE(g->baseStats);
    EXPECT_FLOAT_EQ(g->attackData->damage, g->baseStats->Damage());
    EXPECT_FLOAT_EQ(g->attackData->radiusDealDamage, g->baseStats->Radius());
    EXPECT_FALSE(g->attackData->isCritical);
    EXPECT_EQ(g->attackData->weapon, WeaponType::Grenade);
    // It lands ahead of him, within a screen's reach, and goes off.
    float landed = 0;
    for (int i = 0; i < 200 && g->gameObject()->activeSelf(); ++i) {
        landed = g->transform().position().x;
        Frames(1);
    }
    EXPECT_FALSE(g->gameObject()->activeSelf());
    EXPECT_GT(landed, soldier->transform().position().x + 2);
    EXPECT_LT(landed, soldier->transform().position().x + 9);
    // The last one empties the button; a third tap throws nothing.
    Frames(30);
    In().Tap("Grenade");
    Frames(40);
    In().Tap("Grenade");
    Frames(40);
    EXPECT_EQ(soldier->numberOfGrenade, 0);
    EXPECT_EQ(run.consumed.size(), 2u);
}

TEST_F(DevazLoadoutTest, TheKnifeIsMountedHiddenAndStrikesWhoWasInReachWhenTheSwingBegan) {
    BaseMeleeWeapon* knife = soldier->MeleeWeapon();
    ASSERT_NE(knife, nullptr);
    EXPECT_FALSE(knife->gameObject()->activeSelf());
    ASSERT_TRUE(knife->baseStats);
    EXPECT_NEAR(soldier->meleeAttackRate, 1 / knife->baseStats->AttackTimePerSecond(), 1e-5f);

    engine::GameObject* e = engine::SceneManager::ActiveScene().CreateGameObject("Enemy");
    e->SetTag(StaticValue::TAG_ENEMY);
    e->transform().SetPosition({0.6f, 0});
    Dummy* enemy = e->AddComponent<Dummy>();
    soldier->AddNearbyEnemy(enemy);
    In().SetButton("Fire", true);
    for (int i = 0; i < 60 && enemy->taken.empty(); ++i) Frames(1);
    In().SetButton("Fire", false);
    ASSERT_FALSE(enemy->taken.empty());
    EXPECT_EQ(enemy->taken.front(), WeaponType::MeleeWeapon);
    Frames(60);  // the swing ends: back to the gun
    EXPECT_EQ(soldier->weapons.CurrentType(), WeaponType::NormalGun);
}

}  // namespace
}  // namespace game
