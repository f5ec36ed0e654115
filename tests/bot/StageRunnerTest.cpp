// The built-in player runs stage 1.1 to its end, and a run is a function of its seed.
#include <gtest/gtest.h>

#include "engine/ui/UiPointerBridge.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "bot/BotPlayer.h"
#include "bot/StageRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "foundation/EventDispatcher.h"
#include "gameplay/GameController.h"
#include "gameplay/hud/HudNavigation.h"
#include "soldier/Devaz.h"
#include "soldier/ImmortalSources.h"
#include "units/UnitDieData.h"

namespace game {
namespace {

// The run registers the game's parts itself.
class StageRunnerTest : public test::GameSandboxTest {
protected:
    void SetUp() override {
        test::GameSandboxTest::SetUp();
        engine::ui::UiPointerBridge::Install();
    }
    static void Fresh() {
        test::GameSandbox::Open();
        engine::ui::UiPointerBridge::Install();
    }
    static StageRunResult Play(uint64_t seed, int64_t frames = -1) {
        StageRunSettings s;
        s.bot = true;
        s.seed = seed;
        s.frames = frames;
        return StageRunner::Run(s);
    }
};

TEST_F(StageRunnerTest, BotReachesTheEndOfStage11AndWins) {
    StageRunResult r = Play(1);
    ASSERT_TRUE(r.built);
    EXPECT_EQ(r.result, "win") << r.ToJsonLine();
    EXPECT_GT(r.distance, 100.0f);  // spawn at 3, the final zone starts at 110
    EXPECT_GT(r.shots, 100);
    EXPECT_LT(r.frames, StageRunner::kDefaultFrameLimit);
    EXPECT_FALSE(r.ending) << "a won run needs no explaining: " << r.ToJsonLine();
}

TEST_F(StageRunnerTest, SameSeedSameLine) {
    StageRunResult a = Play(7, 900);
    ASSERT_TRUE(a.built);
    std::string first = a.SameRun().ToJsonLine();
    Fresh();
    std::string second = Play(7, 900).SameRun().ToJsonLine();
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("\"result\":\"timeout\""), std::string::npos) << first;
}

// Everything the built-in player does goes through the input system, its click on the booster
// screen too: its run recorded plays again from the recording alone, without the built-in
// player, to the same line.
TEST_F(StageRunnerTest, ARecordedBotRunReplaysWithoutTheBotToTheSameLine) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("rushfire_bot_replay_" + std::to_string(::getpid()) + ".txt"))
                                 .string();
    ASSERT_TRUE(engine::Input::StartRecording(path, 3));
    const StageRunResult recorded = Play(3, 1500);
    engine::Input::StopRecording();
    EXPECT_FALSE(engine::SceneManager::ActiveScene().FindObjectsOfType<BotPlayer>().empty());
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("press@"), std::string::npos) << "the booster screen is left by a click";
    EXPECT_GT(recorded.shots, 0) << recorded.ToJsonLine();

    Fresh();
    ASSERT_TRUE(engine::Input::StartReplay(path).ok);
    const StageRunResult replayed = Play(3, 1500);
    EXPECT_TRUE(engine::SceneManager::ActiveScene().FindObjectsOfType<BotPlayer>().empty());
    EXPECT_EQ(replayed.SameRun().ToJsonLine(), recorded.SameRun().ToJsonLine());
    engine::Input::StopReplay();
    std::remove(path.c_str());
}

TEST_F(StageRunnerTest, RetryPlaysTheStageAgainInAFreshSceneInsteadOfEndingTheRun) {
    // The player retries at the first kill (as from the pause screen); the built-in player then
    // plays the new attempt to its end.
    auto& bus = EventDispatcher::Instance();
    int starts = 0, retries = 0;
    ListenerToken start = bus.RegisterListener<EventID::GameStart>(nullptr, [&starts] { ++starts; });
    ListenerToken kill = bus.RegisterListener<EventID::UnitDie>(nullptr, [&retries](const UnitDieData&) {
        if (retries == 0 && HudNavigation::Retry()) ++retries;
    });
    StageRunResult r = Play(1);
    bus.RemoveListener(EventID::GameStart, start);
    bus.RemoveListener(EventID::UnitDie, kill);
    ASSERT_TRUE(r.built);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(starts, 2) << "the stage started again after the retry";
    EXPECT_EQ(r.attempt, 2);
    EXPECT_NE(r.result, "timeout") << r.ToJsonLine();
    EXPECT_GT(r.kills, 1) << "the kills of the second attempt";
    EXPECT_NE(r.ToJsonLine().find(",\"attempt\":2"), std::string::npos) << r.ToJsonLine();
}

// A run that ends without a win or a loss says why and where it stood: the frame limit with the
// soldier held at a locked zone (it never fires and cannot be hurt, so the zone's main enemies
// stay and so does it), and the run leaving the GamePlay scene for another one.
TEST_F(StageRunnerTest, ARunEndingWithoutAWinOrALossTellsWhyAndWhereItStood) {
    StageRunSettings s;
    s.bot = true;
    s.botFires = false;
    s.seed = 3;
    s.frames = 3000;
    auto& bus = EventDispatcher::Instance();
    ListenerToken start = bus.RegisterListener<EventID::GameStart>(nullptr, [] {
        GameController* gc = GameController::Current();
        if (auto* d = gc != nullptr ? dynamic_cast<Devaz*>(gc->Player()) : nullptr)
            d->HoldImmortal(ImmortalSource::Shield);
    });
    StageRunResult held = StageRunner::Run(s);
    bus.RemoveListener(EventID::GameStart, start);
    ASSERT_TRUE(held.built);
    ASSERT_EQ(held.result, "timeout") << held.ToJsonLine();
    ASSERT_TRUE(held.ending) << held.ToJsonLine();
    EXPECT_EQ(held.ending->why, "frame limit") << held.ToJsonLine();
    EXPECT_EQ(held.ending->soldier, "alive");
    EXPECT_TRUE(held.ending->wayShut) << held.ToJsonLine();
    EXPECT_GT(held.ending->mainLeft, 0) << held.ToJsonLine();
    EXPECT_GT(held.ending->enemies, 0) << held.ToJsonLine();
    EXPECT_LT(std::abs(held.ending->nearestDx), BotPlayer::kSightX)
        << "the zone's enemies are around it: " << held.ToJsonLine();
    EXPECT_LT(std::abs(held.ending->nearestDy), BotPlayer::kSightY) << held.ToJsonLine();
    EXPECT_EQ(held.ending->boss, "none");
    EXPECT_GT(held.ending->stalled, 10.0f) << "held at the wall most of its 50 seconds: " << held.ToJsonLine();
    EXPECT_LT(held.ending->stalled, 50.0f);
    EXPECT_NEAR(held.ending->x, 3.0f + held.distance, 2.0f) << "spawn at 3, no further than its furthest";
    EXPECT_NE(held.ToJsonLine().find(",\"ending\":{\"why\":\"frame limit\",\"zone\":"), std::string::npos)
        << held.ToJsonLine();

    Fresh();
    engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene&) {});
    bool left = false;
    ListenerToken kill = bus.RegisterListener<EventID::UnitDie>(nullptr, [&left](const UnitDieData&) {
        if (!left) left = engine::SceneManager::LoadScene("Elsewhere");
    });
    StageRunResult gone = Play(1);
    bus.RemoveListener(EventID::UnitDie, kill);
    engine::SceneManager::UnregisterScene("Elsewhere");
    ASSERT_TRUE(left);
    EXPECT_EQ(gone.result, "timeout") << gone.ToJsonLine();
    ASSERT_TRUE(gone.ending) << gone.ToJsonLine();
    EXPECT_EQ(gone.ending->why, "left for scene Elsewhere");
    EXPECT_EQ(gone.ending->soldier, "alive") << "as it stood in its last frame on the stage";
    EXPECT_LT(gone.frames, StageRunner::kDefaultFrameLimit);
    // The program asked to stop (the window closed) before the limit: a quit, not a time-out.
    Fresh();
    ListenerToken quit = bus.RegisterListener<EventID::UnitDie>(nullptr, [](const UnitDieData&) {
        engine::Application::Quit(0);
    });
    StageRunResult closed = Play(1);
    bus.RemoveListener(EventID::UnitDie, quit);
    EXPECT_EQ(closed.result, "quit") << closed.ToJsonLine();
    ASSERT_TRUE(closed.ending) << closed.ToJsonLine();
    EXPECT_EQ(closed.ending->why, "quit");
    EXPECT_LT(closed.frames, StageRunner::kDefaultFrameLimit);
}

// Seconds since the soldier last got further right than ever, by half a unit at least.
TEST(StageRunnerText, ForwardClockCountsFromTheLastRealProgress) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, double>> samples;  // (x, seconds)
        double now;
        double expected;
    };
    const Case cases[] = {
        {"before any sample", {}, 5, 0},
        {"the first sample starts the clock", {{3, 1}}, 4, 3},
        {"steady progress", {{3, 0}, {4, 1}, {5, 2}}, 2.5, 0.5},
        {"a step just short of half a unit is not progress", {{3, 0}, {3.49f, 2}}, 3, 3},
        {"half a unit is", {{3, 0}, {3.5f, 2}}, 3, 1},
        {"small steps add up once past the furthest by half", {{3, 0}, {3.3f, 1}, {3.6f, 2}, {3.9f, 3}}, 4, 2},
        {"walking back and returning is not progress", {{10, 0}, {6, 1}, {10.2f, 2}}, 5, 5},
        {"beyond the old furthest after going back is", {{10, 0}, {6, 1}, {10.6f, 2}}, 5, 3},
    };
    for (const Case& c : cases) {
        ForwardClock clock;
        for (auto [x, t] : c.samples) clock.Sample(x, t);
        EXPECT_NEAR(clock.SecondsSince(c.now), c.expected, 1e-6) << c.what;
    }
}

TEST(StageRunnerText, EndingFields) {
    StageRunEnding e;
    e.why = "frame limit";
    e.zone = 4;
    e.wayShut = true;
    e.mainLeft = 1;
    e.x = 80.456f;
    e.soldier = "alive";
    e.enemies = 2;
    e.nearestDx = -1.234f;
    e.nearestDy = 4.5f;
    e.boss = "alive";
    e.bossHp = 0.4f;
    e.stalled = 31.46f;
    EXPECT_EQ(e.JsonFields(),
              ",\"ending\":{\"why\":\"frame limit\",\"zone\":4,\"wayShut\":true,\"mainLeft\":1,\"x\":80.46,"
              "\"soldier\":\"alive\",\"enemies\":2,\"nearest\":[-1.23,4.50],\"boss\":\"alive\",\"bossHp\":0.40,"
              "\"stalled\":31.5}");
    // The nearest enemy only while there is one, the boss's health only while it is alive.
    e.boss = "dead";
    e.wayShut = false;
    e.enemies = 0;
    EXPECT_NE(e.JsonFields().find("\"wayShut\":false,"), std::string::npos);
    EXPECT_NE(e.JsonFields().find("\"enemies\":0,\"boss\":\"dead\",\"stalled\""), std::string::npos) << e.JsonFields();
    // A timeout line ends with the ending, after the campaign's fields.
    StageRunResult r;
    r.campaignFields = ",\"coinsPaid\":0";
    r.ending = e;
    const std::string line = r.ToJsonLine();
    EXPECT_NE(line.find(",\"coinsPaid\":0,\"ending\":{\"why\":\"frame limit\""), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - 2), "}}");
}

TEST(StageRunnerText, DifficultiesAndLine) {
    Difficulty d{};
    EXPECT_TRUE(StageRunner::ParseDifficulty("crazy", d));
    EXPECT_EQ(d, Difficulty::Crazy);
    EXPECT_FALSE(StageRunner::ParseDifficulty("Hard", d));
    StageRunResult r;
    r.result = "win";
    r.stage = "1.1";
    r.frames = 5400;
    r.shots = 12;
    r.distance = 113.456f;
    r.hp = 640;
    r.damageTaken = 360.25f;
    EXPECT_EQ(r.ToJsonLine(),
              "{\"result\":\"win\",\"stage\":\"1.1\",\"difficulty\":\"normal\",\"seed\":1,\"frames\":5400,"
              "\"shots\":12,\"distance\":113.46,\"kills\":0,\"combo\":0,\"hp\":640.0,\"damageTaken\":360.2}");
}

}  // namespace
}  // namespace game
