// A survival run driven through its public paths: the guide, the countdowns, a wave's release at
// seconds 1, 10 and 20, its completion by the kills (bombers apart), the next wave, the end
// (paid once, the season scored only by a tournament run) and the bombing support.
#include "gameplay/survival/SurvivalWorld.h"

#include <algorithm>
#include <array>
#include <string>

#include "enemies/BaseEnemy.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "foundation/EnumTraits.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "enemies/spawners/MapSurvival.h"
#include "engine/render/Camera.h"
#include "level/CameraFollow.h"
#include "level/Map.h"
#include "online/MasterInfo.h"
#include "progression/tournament/TournamentSeason.h"
#include "units/CombatServices.h"
#include "weapons/bombs/FallingBomb.h"

namespace game::test {
namespace {

class SurvivalModeTest : public SurvivalWorld {
protected:
    std::string Notice() const {
        const engine::ui::Text* t = ui->uiModeSurvival.FindText("TextNotice");
        return ui->uiModeSurvival.IsNoticeShown() && t != nullptr ? t->text() : std::string();
    }
    std::string Text(const HudScreen& screen, const char* path) const {
        const engine::ui::Text* t = screen.FindText(path);
        return t != nullptr ? t->text() : std::string("<none>");
    }
    // Wave 1 of rifles and bombers only (the rarer groups give their draws to the bombers).
    void RiflesAndBombers() {
        mode->groups = SurvivalGroups{};
        mode->groups[0] = {SurvivalEnemy::Rifle};
        mode->groups[1] = {SurvivalEnemy::Bomber};
    }
    // Every counted unit of the wave released and registered.
    bool AllReleased() const { return mode->AliveUnits() == mode->totalEnemiesInWave && !mode->IsCountingDown(); }
    // Kills the live enemies of the id but `spare` (a unit still coming out of its location
    // cannot be hurt until it is out, a tank for many seconds: it is struck each frame until it dies).
    void KillAll(int id, const BaseUnit* spare = nullptr) {
        auto left = [&] {
            std::vector<BaseUnit*> out = Enemies(id);
            std::erase(out, spare);
            return out;
        };
        for (int i = 0; i < 60 * 40 && !left().empty(); ++i) {
            for (BaseUnit* u : left()) u->TakeDamage(SurvivalModeController::kSkipWaveDamage);
            Frames(1);
        }
        for (BaseUnit* u : left()) ADD_FAILURE() << "still alive: " << u->gameObject()->name() << " hp " << u->stats.hp;
    }
    static std::string Season() { return MasterInfo::Instance().GetCurrentWeekRangeString(); }
};

TEST_F(SurvivalModeTest, TheGuidesStartBringsTheSoldierInAndCountsDownToTheFirstWave) {
    ASSERT_NE(mode->arena(), nullptr);
    EXPECT_EQ(mode->arenaNumber(), 1);
    // The camera at survival size, held within the arena's margins.
    const CameraFollow* cam = CameraFollow::Current();
    const Map* map = mode->arena()->map.Get();
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(map, nullptr);
    EXPECT_FLOAT_EQ(cam->GetComponent<engine::Camera>()->orthographicSize, CameraFollow::kSurvivalSize);
    EXPECT_FLOAT_EQ(cam->marginLeft, map->marginLeft.x);
    EXPECT_FLOAT_EQ(cam->marginRight, map->marginRight.x);
    EXPECT_FLOAT_EQ(cam->marginTop, map->marginTop.y);
    EXPECT_FLOAT_EQ(cam->marginBottom, map->marginBottom.y);
    EXPECT_EQ(gc()->Player(), nullptr);
    EXPECT_EQ(gc()->state(), RunState::Preparing);
    StartFromGuide();
    const MapSurvival* arena = mode->arena();
    EXPECT_FALSE(ui->hudSurvivalGuide.IsShown());
    EXPECT_EQ(gc()->state(), RunState::Playing);
    EXPECT_NEAR(gc()->Player()->transform().position().x, arena->PlayerSpawnPoint().x, 0.5f);
    // One second of game time per number, then the wave.
    EXPECT_EQ(Notice(), "NEXT WAVE IN: 3");
    Seconds(1);
    EXPECT_EQ(Notice(), "NEXT WAVE IN: 2");
    Seconds(1);
    EXPECT_EQ(Notice(), "NEXT WAVE IN: 1");
    EXPECT_EQ(mode->numberWave(), 0);
    Seconds(1.05f);
    EXPECT_EQ(mode->numberWave(), 1);
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(Text(ui->uiModeSurvival, "Top/TextWave"), "WAVE 1");
    // The support items stay at hand through the waves, their toggle too.
    EXPECT_TRUE(ui->hudSupport.IsShown());
    ASSERT_TRUE(ui->canvas()->Click("Survival/BtnToggleSupport"));
    EXPECT_FALSE(ui->hudSupport.IsShown());
    ASSERT_TRUE(ui->canvas()->Click("Survival/BtnToggleSupport"));
    EXPECT_TRUE(ui->hudSupport.IsShown());
    EXPECT_GE(mode->currentWaveData.numberUnits, 10);
    EXPECT_LE(mode->currentWaveData.numberUnits, 12);
}

TEST_F(SurvivalModeTest, AWaveIsReleasedInThreePartsAtSecondsOneTenAndTwenty) {
    engine::LogCapture log;
    engine::Log::SetVerbose(true);
    StartFromGuide();
    ToWave(1);
    const std::array<int, 3> parts = SurvivalRules::SplitParts(mode->currentWaveData.numberUnits);
    auto released = [&](int second) {
        return log.Contains(engine::Format("Time={0}, Spawn {1} units", {second, parts[second == 1 ? 0 : second == 10 ? 1 : 2]}));
    };
    Seconds(0.5f);
    EXPECT_FALSE(released(1));
    Seconds(1);
    EXPECT_TRUE(released(1));
    EXPECT_FALSE(released(10));
    Seconds(8);
    EXPECT_FALSE(released(10));
    Seconds(1);
    EXPECT_TRUE(released(10));
    Seconds(9);
    EXPECT_FALSE(released(20));
    Seconds(1);
    EXPECT_TRUE(released(20));
    engine::Log::SetVerbose(false);
    // Every counted unit reaches the arena, whatever location was busy when its part came.
    EXPECT_TRUE(Until([&] { return AllReleased(); }, 30));
    EXPECT_EQ(Text(ui->uiModeSurvival, "Top/TextGameTime").substr(0, 3), "00:");
    // Each one drops what its kind drops.
    for (BaseUnit* u : Enemies()) {
        auto* enemy = dynamic_cast<BaseEnemy*>(u);
        ASSERT_NE(enemy, nullptr);
        const auto& list = enemy->Placement().itemDropList;
        const auto& kind = mode->drops.at(static_cast<SurvivalEnemy>(enemy->id));
        ASSERT_EQ(list.size(), kind.size()) << enemy->gameObject()->name();
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].type, kind[i].type);
            EXPECT_EQ(list[i].dropRate, kind[i].dropRate);
        }
    }
}

TEST_F(SurvivalModeTest, KillingTheCountedUnitsCompletesTheWaveWhileBombersStillFly) {
    int* completed = Count<EventID::CompleteWave>();
    StartFromGuide();
    RiflesAndBombers();
    ToWave(1);
    const auto& units = mode->currentWaveData.units;
    const int bombers = static_cast<int>(std::count(units.begin(), units.end(), SurvivalEnemy::Bomber));
    ASSERT_GT(bombers, 0);
    EXPECT_EQ(mode->totalEnemiesInWave, static_cast<int>(units.size()) - bombers);
    ASSERT_TRUE(Until([&] { return AllReleased() && !Enemies(ToInt(SurvivalEnemy::Bomber)).empty(); }, 40));

    // All but one rifle: the wave goes on.
    std::vector<BaseUnit*> rifles = Enemies(ToInt(SurvivalEnemy::Rifle));
    ASSERT_EQ(static_cast<int>(rifles.size()), mode->totalEnemiesInWave);
    KillAll(ToInt(SurvivalEnemy::Rifle), rifles[0]);
    EXPECT_FALSE(mode->isPreparingNextWave);
    EXPECT_EQ(*completed, 0);
    const int second = mode->timerPerWave;
    const int scoreBefore = mode->run.totalScore;
    KillAll(ToInt(SurvivalEnemy::Rifle));
    EXPECT_TRUE(mode->isPreparingNextWave);
    EXPECT_EQ(*completed, 1);
    EXPECT_FALSE(Enemies(ToInt(SurvivalEnemy::Bomber)).empty());
    EXPECT_TRUE(ui->uiModeSurvival.IsCompleteShown());
    EXPECT_EQ(mode->run.timeScore, SurvivalRules::SpeedScore(second));
    EXPECT_GE(mode->run.totalScore, scoreBefore + mode->run.timeScore);
    EXPECT_EQ(Text(ui->uiModeSurvival, "Top/TextScore"), engine::Format("{0:n0}", {mode->run.totalScore}));

    // A bomber shot down scores as a vehicle and completes nothing more.
    const int vehiclesBefore = mode->run.vehicleKill;
    const int flying = static_cast<int>(Enemies(ToInt(SurvivalEnemy::Bomber)).size());
    KillAll(ToInt(SurvivalEnemy::Bomber));
    EXPECT_EQ(mode->run.vehicleKill, vehiclesBefore + flying);
    EXPECT_EQ(*completed, 1);
}

TEST_F(SurvivalModeTest, TheLabelsEndCountsDownToTheNextWave) {
    int* fifth = Count<EventID::CompleteSurvivalWave5>();
    StartFromGuide();
    for (int wave = 1; wave <= 5; ++wave) {
        ToWave(wave);
        ASSERT_TRUE(Until([&] { return AllReleased(); }, 40)) << "wave " << wave;
        if (wave == 1)
            mode->NextWave();  // the developer's skip: every unit of the wave dies through the kill path
        else
            KillAll(-1);
        Frames(1);
        ASSERT_TRUE(mode->isPreparingNextWave) << "wave " << wave;
        EXPECT_EQ(*fifth, wave == 5 ? 1 : 0) << "wave " << wave;
        // The label stays up its two seconds; then the countdown to the next wave.
        Seconds(UIModeSurvival::kLabelSeconds - 0.1f);
        EXPECT_EQ(Notice(), "") << "wave " << wave;
        Seconds(0.2f);
        EXPECT_EQ(Notice(), "NEXT WAVE IN: 3") << "wave " << wave;
        EXPECT_EQ(mode->numberWave(), wave);
    }
    ToWave(6);
    EXPECT_EQ(Text(ui->uiModeSurvival, "Top/TextWave"), "WAVE 6");
    EXPECT_EQ(mode->run.highestComboKill, 0);  // set back as each wave starts
}

TEST_F(SurvivalModeTest, ADeathDuringTheCountdownReportsTheCompletedWaveAndPaysOnce) {
    int* sessions = Count<EventID::CompleteSurvivalSession>();
    StartFromGuide();
    ToWave(1);
    ASSERT_TRUE(Until([&] { return AllReleased(); }, 40));
    KillAll(-1);
    ASSERT_TRUE(mode->isPreparingNextWave);
    ASSERT_TRUE(Until([&] { return mode->IsCountingDown(); }, 3));
    const int coinsBefore = records().playerResources.coin;
    const int total = mode->run.totalScore;
    ASSERT_GT(total, 0);

    // The soldier falls: no wave starts while its death plays out, then the run ends.
    EventDispatcher::Instance().PostEvent<EventID::PlayerDie>(nullptr);
    Seconds(5);
    EXPECT_EQ(mode->numberWave(), 1);
    EXPECT_EQ(Notice(), "");
    EventDispatcher::Instance().PostEvent<EventID::GameEnd>(nullptr, false);
    const SurvivalRunOutcome& out = mode->outcome();
    EXPECT_TRUE(out.ended);
    EXPECT_EQ(out.result.numberWave, 1);
    EXPECT_EQ(out.wavesCompleted, 1);
    EXPECT_EQ(out.coinsPaid, total);
    EXPECT_EQ(records().playerResources.coin, coinsBefore + total);
    EXPECT_EQ(*sessions, 1);
    EXPECT_TRUE(gc()->IsPaused);
    EXPECT_TRUE(ui->hudSurvivalResult.IsShown());
    EXPECT_FALSE(ui->hudSupport.IsShown());
    EXPECT_EQ(Text(ui->hudSurvivalResult, "Popup/TextWave"), "WAVE 1");
    EXPECT_EQ(Text(ui->hudSurvivalResult, "Popup/CoinReward"), engine::Format("{0:n0}", {total}));
    // No wave starts after the end, and a second end pays nothing.
    Seconds(5);
    EXPECT_EQ(mode->numberWave(), 1);
    EventDispatcher::Instance().PostEvent<EventID::GameEnd>(nullptr, false);
    mode->EndGame(false);
    EXPECT_EQ(records().playerResources.coin, coinsBefore + total);
    EXPECT_EQ(*sessions, 1);
    // The profile holds the payment on disk.
    ASSERT_TRUE(Relaunch());
    EXPECT_EQ(records().playerResources.coin, coinsBefore + total);
}

TEST_F(SurvivalModeTest, OnlyATournamentRunAddsItsScoreToTheSeason) {
    struct Case {
        bool tournament;
        bool quit;  // left from the pause screen rather than by death
        int added;
    };
    for (const Case c : {Case{false, false, 0}, Case{true, false, 250}, Case{false, true, 0}, Case{true, true, 250}}) {
        SCOPED_TRACE(::testing::Message() << "tournament " << c.tournament << ", quit " << c.quit);
        StartRun(1, c.tournament);
        StartFromGuide();
        const int before = TournamentSeason::Score(Season());
        mode->run.totalScore = 250;
        if (c.quit)
            EventDispatcher::Instance().PostEvent<EventID::QuitSurvivalSession>(nullptr);
        else
            EventDispatcher::Instance().PostEvent<EventID::GameEnd>(nullptr, false);
        EXPECT_EQ(TournamentSeason::Score(Season()), before + c.added);
        EXPECT_EQ(mode->outcome().seasonScore, before + c.added);
        EXPECT_FALSE(GameData::Instance().isTournamentRun);
        // Scored once: the other way out after the first adds nothing.
        EventDispatcher::Instance().PostEvent<EventID::QuitSurvivalSession>(nullptr);
        mode->EndGame(false);
        EXPECT_EQ(TournamentSeason::Score(Season()), before + c.added);
    }
}

TEST_F(SurvivalModeTest, TheBombingRunDropsABombEveryUnitAlongTheScreen) {
    StartFromGuide();
    Frames(2);
    const std::optional<CameraEdges> edges = CombatServices::Current().Edges();
    ASSERT_TRUE(edges.has_value());
    const int expected = static_cast<int>(edges->right - edges->left) + 1;
    ASSERT_GT(expected, 20);
    EventDispatcher::Instance().PostEvent<EventID::UseSupportItemBomb>(nullptr);
    // The first falls at once from the left edge, 1.5 above the top one.
    EXPECT_EQ(mode->BombsDropped(), 1);
    auto bombs = engine::SceneManager::ActiveScene().FindObjectsOfType<BombSupportSurvival>();
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_NEAR(bombs[0]->transform().position().x, edges->left, 0.01f);
    EXPECT_NEAR(bombs[0]->transform().position().y, edges->top + SurvivalModeController::kBombAboveTop, 0.05f);
    EXPECT_GE(bombs[0]->damage, SurvivalModeController::kBombDamageMin);
    EXPECT_LE(bombs[0]->damage, SurvivalModeController::kBombDamageMax);
    // One every 0.1 s of game time (a wait ends on a frame), the last at the right edge.
    Seconds(0.5f);
    EXPECT_GE(mode->BombsDropped(), 5);
    EXPECT_LE(mode->BombsDropped(), 6);
    Seconds(0.12f * static_cast<float>(expected));
    EXPECT_EQ(mode->BombsDropped(), expected);
    Seconds(1);
    EXPECT_EQ(mode->BombsDropped(), expected);
}

TEST_F(SurvivalModeTest, TheArenaIsTheOneAskedForOrOneAtRandom) {
    for (int asked : {2, 3}) {
        StartRun(asked, false);
        EXPECT_EQ(mode->arenaNumber(), asked);
    }
    StartRun(0, false);
    EXPECT_GE(mode->arenaNumber(), 1);
    EXPECT_LE(mode->arenaNumber(), 3);
}

TEST_F(SurvivalModeTest, TheSubmitKeyStartsTheRunFromTheGuide) {
    engine::Input::PressVirtualButton(engine::InputNames::kSubmit);
    Frames(1);
    engine::Input::ReleaseVirtualButton(engine::InputNames::kSubmit);
    Frames(1);
    EXPECT_FALSE(ui->hudSurvivalGuide.IsShown());
    EXPECT_NE(gc()->Player(), nullptr);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(SurvivalModeTest, ThePauseScreensSurvivalPopupQuitsTheRun) {
    int* quits = Count<EventID::QuitSurvivalSession>();
    StartFromGuide();
    ToWave(1);
    ui->hudPause.Open();
    ASSERT_TRUE(ui->hudPause.IsShown());
    const auto shown = [&](const char* path) {
        const engine::ui::Widget* w = ui->hudPause.Find(path);
        return w != nullptr && w->activeInHierarchy();
    };
    EXPECT_TRUE(shown("Popup/Survival/BtnQuit"));
    EXPECT_TRUE(shown("Popup/BtnResume"));
    EXPECT_FALSE(shown("Popup/BtnRetry"));
    EXPECT_FALSE(shown("Popup/BtnLeave"));
    EXPECT_FALSE(shown("Popup/Campaign"));
    // Paused: the wave's clock stands still.
    const int second = mode->timerPerWave;
    Seconds(3);
    EXPECT_EQ(mode->timerPerWave, second);
    ASSERT_TRUE(ui->canvas()->Click("Pause/Popup/Survival/BtnQuit"));
    EXPECT_EQ(*quits, 1);
}

}  // namespace
}  // namespace game::test
