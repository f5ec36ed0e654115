// The built-in player of the survival arenas: it clears the first waves of every arena, which a
// soldier left standing does not, walks to the arena's middle along its own floor between waves,
// and starts the run from the survival guide's button.
#include <gtest/gtest.h>

#include "bot/ArenaBotPlayer.h"
#include "bot/ArenaTrial.h"
#include "enemies/BaseItemDrop.h"
#include "enemies/ItemDropController.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenLoader.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiPointerBridge.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "gameplay/GameController.h"
#include "profile/records/ProfileWorld.h"
#include "units/BaseUnit.h"

namespace game {
namespace {

class ArenaBotTest : public test::ProfileWorld {
protected:
    void SetUp() override {
        test::GameSandbox::Open(test::GamePart::All);
        test::ProfileWorld::SetUp();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        test::ProfileWorld::TearDown();
        test::GameSandbox::Close();
    }
    // The soldier of a fresh profile after map 1: level 5, the starting rifle raised to level 4.
    static ArenaTrialSettings AfterMap1(int arena, uint64_t seed) {
        ArenaTrialSettings s;
        s.arena = arena;
        s.seed = seed;
        s.soldierLevel = 5;
        s.gunLevel = 4;
        return s;
    }
    static engine::Vector2 SoldierFeet() {
        auto* u = dynamic_cast<BaseUnit*>(GameController::Current()->Player());
        return u != nullptr ? u->transform().position() : engine::Vector2{};
    }
};

TEST_F(ArenaBotTest, TheBotClearsTheFirstWavesOfEveryArena) {
    struct Case {
        int arena;
        uint64_t seed;
        int waves;
    } cases[] = {
        {1, 2, 3},  // flat
        {2, 1, 2},  // two floors
        {3, 2, 2},  // the pit
    };
    for (const Case& c : cases) {
        ArenaTrialSettings s = AfterMap1(c.arena, c.seed);
        s.waves = c.waves;
        SCOPED_TRACE(c.arena);
        const ArenaTrialResult r = ArenaTrial::Run(s);
        ASSERT_TRUE(r.built);
        EXPECT_EQ(r.end, "limit") << r.ToJsonLine(s);
        EXPECT_EQ(r.wavesCleared, c.waves) << r.ToJsonLine(s);
        int units = 0;
        for (int w = 1; w <= c.waves; ++w) units += SurvivalRules::MinUnits(w);
        EXPECT_GE(r.kills, units) << r.ToJsonLine(s);
        engine::Runtime::Reset();
        test::GameSandbox::Open(test::GamePart::All);
    }
}

// Before the soldier is in, the bot clicks the guide's start button once it shows, and only
// then: the guide, closed by its button, is not clicked again.
TEST_F(ArenaBotTest, ItStartsTheRunFromTheGuideOnceItShows) {
    engine::ui::UiPointerBridge::Install();
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        engine::SceneManager::RegisterScene("Guide", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("Guide");
        engine::Scene& scene = engine::SceneManager::ActiveScene();
        auto* canvas = scene.CreateGameObject("Hud")->AddComponent<engine::ui::UiCanvas>();
        canvas->AddScreen(engine::ui::ScreenLoader::FromText(R"({"kind": "Panel", "name": "SurvivalGuide",
            "anchor": "stretch", "children": [{"kind": "Panel", "name": "Popup", "size": [800, 500], "children": [
              {"kind": "Button", "name": "BtnStart", "position": [0, 150], "size": [300, 120]}]}]})",
                                                             "guide"));
        auto* start = dynamic_cast<engine::ui::Button*>(canvas->Find("SurvivalGuide/Popup/BtnStart"));
        ASSERT_NE(start, nullptr);
        engine::ui::Widget* guide = canvas->Find("SurvivalGuide");
        int clicks = 0;
        start->onClick = [&clicks, guide] {
            ++clicks;
            guide->SetActive(false);
        };
        guide->SetActive(shown);
        scene.CreateGameObject("Bot")->AddComponent<ArenaBotPlayer>()->guideStartPath = "SurvivalGuide/Popup/BtnStart";
        for (int i = 0; i < 30; ++i) engine::Runtime::Step(engine::Time::kDefaultFrameTime);
        EXPECT_EQ(clicks, shown ? 1 : 0);
        EXPECT_FALSE(guide->activeSelf());
        engine::Runtime::Reset();
        test::GameSandbox::Open(test::GamePart::All);
        engine::ui::UiPointerBridge::Install();
    }
}

// The waves are cleared by the player's fire, not by the arena: a soldier left standing, trigger
// released, clears none.
TEST_F(ArenaBotTest, WithoutTheBotNoWaveIsCleared) {
    ArenaTrialSettings s = AfterMap1(1, 1);
    s.bot = false;
    s.waveSeconds = 45;
    const ArenaTrialResult r = ArenaTrial::Run(s);
    ASSERT_TRUE(r.built);
    EXPECT_EQ(r.wavesCleared, 0) << r.ToJsonLine(s);
    EXPECT_NE(r.end, "limit") << r.ToJsonLine(s);
}

// In the countdown before the first wave the bot goes toward the middle; in the pit arena it
// starts on the right side and stops at that floor's end rather than dropping into the pit.
TEST_F(ArenaBotTest, InTheCountdownItWalksToTheMiddleAlongItsFloor) {
    struct Case {
        int arena;
        float fromX;       // where it starts (the spawn point)
        float minX, maxX;  // where it waits
        float floorY;
    } cases[] = {
        {3, 40.0f, 31.0f, 33.0f, 4.5f},  // the right side ends at x 32, the middle is over the pit
        {2, 24.0f, 24.5f, 26.5f, 6.4f},  // from the spawn point to the middle at 26, on the upper floor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arena);
        ASSERT_TRUE(ArenaTrial::Build(AfterMap1(c.arena, 1)));
        EXPECT_NEAR(SoldierFeet().x, c.fromX, 0.5f);
        // The countdown and the wave's first second, before any unit is out.
        for (int i = 0; i < 230; ++i) engine::Runtime::Step(engine::Time::kDefaultFrameTime);
        EXPECT_EQ(ArenaTrial::AliveEnemies(), 0);
        const engine::Vector2 at = SoldierFeet();
        EXPECT_GE(at.x, c.minX);
        EXPECT_LE(at.x, c.maxX);
        EXPECT_NEAR(at.y, c.floorY, 0.3f);
        engine::Runtime::Reset();
        test::GameSandbox::Open(test::GamePart::All);
    }
}

// With no enemy about, the bot walks over a special gun lying on its floor and, while hurt, over a
// health pack; a pack it does not need and a pickup beyond its reach are left lying.
TEST_F(ArenaBotTest, ItWalksOverThePickupsItNeedsOnItsFloor) {
    struct Case {
        const char* name;
        ItemDropType type;
        float hpShare;  // the soldier's health, as a share of the most
        float offset;   // the pickup's x from the soldier's
        bool taken;
    } cases[] = {
        {"gun", ItemDropType::GunSpread, 1.0f, -5.0f, true},
        {"health while hurt", ItemDropType::Health, 0.5f, 5.0f, true},
        {"health unhurt", ItemDropType::Health, 1.0f, 5.0f, false},
        {"gun beyond reach", ItemDropType::GunSpread, 1.0f, ArenaBotPlayer::kPickupReach + 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArenaTrialSettings s = AfterMap1(1, 1);
        s.waves = 0;
        ASSERT_TRUE(ArenaTrial::Build(s));
        engine::Runtime::Step(engine::Time::kDefaultFrameTime);
        auto* soldier = dynamic_cast<BaseUnit*>(GameController::Current()->Player());
        ASSERT_NE(soldier, nullptr);
        soldier->stats.hp = c.hpShare * soldier->stats.maxHp;
        const engine::Vector2 feet = SoldierFeet();
        ItemDropController::Current().Spawn({ItemDropData(c.type, 20, 100)}, feet + engine::Vector2{c.offset, 1});
        std::vector<BaseItemDrop*> drops = engine::SceneManager::ActiveScene().FindObjectsOfType<BaseItemDrop>();
        ASSERT_EQ(drops.size(), 1u);
        for (int i = 0; i < 180; ++i) engine::Runtime::Step(engine::Time::kDefaultFrameTime);
        EXPECT_EQ(drops[0]->IsCollected(), c.taken) << "soldier at " << SoldierFeet().x;
        engine::Runtime::Reset();
        test::GameSandbox::Open(test::GamePart::All);
    }
}

}  // namespace
}  // namespace game
