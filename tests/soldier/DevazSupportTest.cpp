// The soldier and the survival support items: the wave's booster acts from its use to the end of
// the wave and only in a survival run; the full heal; grenades given to a soldier who has none.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Templates.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "foundation/EnumTraits.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "profile/static/GameData.h"
#include "soldier/Devaz.h"
#include "soldier/DevazButtons.h"
#include "soldier/DevazRun.h"
#include "soldier/SoldierScene.h"
#include "weapons/grenades/BaseGrenade.h"

namespace game {
namespace {

// The run of the test: its mode, and what the soldier asks of the HUD.
class SupportRun : public DevazRun {
public:
    // Returned by Mode(). The table test rewrites it before each use of a booster, and the other
    // tests keep the survival default.
    GameMode mode = GameMode::Survival;
    // Counts up through a whole test without a reset, so checks compare it with a value read
    // earlier.
    int boosterRefreshes = 0;
    // Keeps one entry for each call, so a test can tell a button switched on once from one
    // switched on again with every gift.
    std::vector<bool> grenadeButton;
    std::vector<int> grenadeTexts;
    std::vector<int> consumed;
    GameMode Mode() const override { return mode; }
    void ActiveBoosters() override { ++boosterRefreshes; }
    void ActiveButtonGrenade(bool on) override { grenadeButton.push_back(on); }
    void UpdateGrenadeText(int count) override { grenadeTexts.push_back(count); }
    void ConsumeGrenade(int grenadeId) override { consumed.push_back(grenadeId); }
};

// Puts a live soldier in a scene with SupportRun as the current run. The tests act on him mostly
// through posted events, then read his public state and what the run recorded.
class DevazSupportTest : public test::GameSandboxTest {
protected:
    DevazSupportTest() : GameSandboxTest(test::GamePart::Soldier) {}
    void SetUp() override {
        GameSandboxTest::SetUp();
        test::OpenSoldierScene("DevazSupportTest");
        DevazRun::SetCurrent(&run);  // the soldier reads his loadout (no grenades) from it
        engine::GameObject* go = engine::Templates::Instantiate("Devaz/devaz_0", nullptr, engine::Vector2{0, 0});
        ASSERT_NE(go, nullptr);
        soldier = go->GetComponent<Devaz>();
        ASSERT_NE(soldier, nullptr);
        soldier->Active(0, 1, {0, 0});
        // Gives him half a second at 60 frames a second before a test body takes its plain
        // statistics.
        engine::Runtime::StepFrames(30);
    }
    void TearDown() override {
        // The run is a member of this fixture, so it stops being the current one before the
        // fixture goes away.
        DevazRun::ClearCurrent(&run);
        GameSandboxTest::TearDown();
    }
    static void UseBooster(BoosterType type) {
        EventDispatcher::Instance().PostEvent<EventID::UseSupportItemBooster>(nullptr, type);
    }
    static void CompleteWave() { EventDispatcher::Instance().PostEvent<EventID::CompleteWave>(nullptr); }
    // Compares exactly, not within float tolerance: a bonus multiplied in and divided out again
    // could leave a rounding error, and that would fail here. Since hp is compared too, he must
    // take no damage between the two readings.
    static void ExpectSameStats(const UnitStats& a, const UnitStats& b) {
        EXPECT_EQ(a.damage, b.damage);
        EXPECT_EQ(a.hp, b.hp);
        EXPECT_EQ(a.maxHp, b.maxHp);
        EXPECT_EQ(a.moveSpeed, b.moveSpeed);
        EXPECT_EQ(a.attackTimePerSecond, b.attackTimePerSecond);
        EXPECT_EQ(a.criticalRate, b.criticalRate);
        EXPECT_EQ(a.criticalDamageBonus, b.criticalDamageBonus);
    }
    bool AnyBuff() const { return soldier->isDamageBuffed || soldier->isCriticalBuffed || soldier->isSpeedBuffed; }

    SupportRun run;
    Devaz* soldier = nullptr;
};

TEST_F(DevazSupportTest, TheWaveBoosterActsInASurvivalWaveOnlyAndTheStatisticsComeBackExactly) {
    const UnitStats plain = soldier->stats;
    // The speed bonus is a share of this base speed, while damage and critical rate grow from
    // their current values. Without base statistics it becomes 0 and the assertion below stops the
    // test.
    const float baseSpeed = soldier->baseStats ? soldier->baseStats->MoveSpeed() : 0;
    ASSERT_GT(plain.damage, 0);
    ASSERT_GT(plain.criticalRate, 0);
    ASSERT_GT(baseSpeed, 0);
    struct Case {
        GameMode mode;
        BoosterType type;
        float damage, criticalRate, moveSpeed;  // while it acts
        bool Devaz::*flag;                      // null: no flag is raised
    };
    // With damage 200, critical rate 20, move speed 6 and base speed 5, the three boosters would
    // give 230, 22 and 7.
    const Case cases[] = {
        {GameMode::Survival, BoosterType::Damage, plain.damage * 1.15f, plain.criticalRate, plain.moveSpeed,
         &Devaz::isDamageBuffed},
        {GameMode::Survival, BoosterType::Critical, plain.damage, plain.criticalRate * 1.1f, plain.moveSpeed,
         &Devaz::isCriticalBuffed},
        {GameMode::Survival, BoosterType::Speed, plain.damage, plain.criticalRate, plain.moveSpeed + 0.2f * baseSpeed,
         &Devaz::isSpeedBuffed},
        // Types the item never gives change nothing.
        {GameMode::Survival, BoosterType::CoinMagnet, plain.damage, plain.criticalRate, plain.moveSpeed, nullptr},
        // A campaign stage ignores the survival boosters.
        {GameMode::Campaign, BoosterType::Damage, plain.damage, plain.criticalRate, plain.moveSpeed, nullptr},
        {GameMode::Campaign, BoosterType::Speed, plain.damage, plain.criticalRate, plain.moveSpeed, nullptr},
    };
    // All cases share one soldier, so the CompleteWave at the end of each must bring back the
    // plain values the next one starts from.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << EnumName(c.mode) << " " << EnumName(c.type));
        run.mode = c.mode;
        const int refreshes = run.boosterRefreshes;
        UseBooster(c.type);
        // The choice is stored and the HUD refreshed even in a campaign or for a type without
        // effect; just the statistics and flags stay as they were.
        EXPECT_EQ(GameData::Instance().survivalUsingBooster, c.type);
        EXPECT_EQ(run.boosterRefreshes, refreshes + 1);
        EXPECT_FLOAT_EQ(soldier->stats.damage, c.damage);
        EXPECT_FLOAT_EQ(soldier->stats.criticalRate, c.criticalRate);
        EXPECT_FLOAT_EQ(soldier->stats.moveSpeed, c.moveSpeed);
        EXPECT_EQ(soldier->stats.maxHp, plain.maxHp);
        if (c.flag != nullptr) {
            EXPECT_TRUE(soldier->*c.flag);
        }
        // For the cases without a flag this proves that none of the three was raised by mistake.
        EXPECT_EQ(AnyBuff(), c.flag != nullptr);
        // Still there when the statistics are put together again within the wave.
        soldier->ReloadStats();
        // A bonus added on top of itself would show here: damage 200 would become 264.5 instead of
        // staying 230.
        EXPECT_FLOAT_EQ(soldier->stats.damage, c.damage);
        EXPECT_FLOAT_EQ(soldier->stats.moveSpeed, c.moveSpeed);

        CompleteWave();
        ExpectSameStats(soldier->stats, plain);
        EXPECT_FALSE(AnyBuff());
        EXPECT_EQ(GameData::Instance().survivalUsingBooster, BoosterType::None);
        EXPECT_EQ(run.boosterRefreshes, refreshes + 2);
    }
}

TEST_F(DevazSupportTest, ASecondBoosterInOneWaveTakesThePlaceOfTheFirst) {
    const UnitStats plain = soldier->stats;
    UseBooster(BoosterType::Damage);
    UseBooster(BoosterType::Speed);
    // Damage is back to plain before the wave ends, so the two boosters don't add up.
    EXPECT_FLOAT_EQ(soldier->stats.damage, plain.damage);
    EXPECT_GT(soldier->stats.moveSpeed, plain.moveSpeed);
    EXPECT_FALSE(soldier->isDamageBuffed);
    EXPECT_TRUE(soldier->isSpeedBuffed);
    CompleteWave();
    ExpectSameStats(soldier->stats, plain);
    EXPECT_FALSE(AnyBuff());
}

TEST_F(DevazSupportTest, TheHealFillsHimUpAndGrenadesArmASoldierWhoHadNone) {
    // Without this wound the heal check would pass even if the event did nothing.
    soldier->TakeDamage(100.0f);
    ASSERT_LT(soldier->stats.hp, soldier->stats.maxHp);
    EventDispatcher::Instance().PostEvent<EventID::UseSupportItemHP>(nullptr);
    EXPECT_EQ(soldier->stats.hp, soldier->stats.maxHp);

    ASSERT_EQ(soldier->numberOfGrenade, 0);
    // Drops whatever was recorded during setup, so the checks below see just the gifts.
    run.grenadeButton.clear();
    // A gift of zero must not bring up the button for an empty stock.
    EventDispatcher::Instance().PostEvent<EventID::UseSupportItemGrenade>(nullptr, 0);
    EXPECT_EQ(soldier->numberOfGrenade, 0);
    EXPECT_TRUE(run.grenadeButton.empty());
    // The count goes from 0 to 10, which shows the button, then from 10 to 20, which changes just
    // the text.
    EventDispatcher::Instance().PostEvent<EventID::UseSupportItemGrenade>(nullptr, 10);
    EventDispatcher::Instance().PostEvent<EventID::UseSupportItemGrenade>(nullptr, 10);
    EXPECT_EQ(soldier->numberOfGrenade, 20);
    EXPECT_EQ(run.grenadeButton, std::vector<bool>{true}) << "the button comes back once, when he had none";
    EXPECT_EQ(run.grenadeTexts.back(), 20);

    // He throws the kind the item gives.
    engine::Input::Scripted().Tap("Grenade");
    // Steps one frame at a time and stops once the throw is recorded, so the grenade can still be
    // found in the scene below. The limit of 60 frames keeps a missing throw from looping forever.
    for (int i = 0; i < 60 && run.consumed.empty(); ++i) engine::Runtime::StepFrames(1);
    EXPECT_EQ(run.consumed, std::vector<int>{StaticValue::GRENADE_ID_F1});
    EXPECT_EQ(soldier->numberOfGrenade, 19);
    EXPECT_NE(engine::SceneManager::ActiveScene().FindObjectOfType<BaseGrenade>(), nullptr);
}

}  // namespace
}  // namespace game
