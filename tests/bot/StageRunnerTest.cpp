// The built-in player runs stage 1.1 to its end, and a run is a function of its seed.
#include <gtest/gtest.h>

#include "bot/StageRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "foundation/EventDispatcher.h"
#include "gameplay/hud/HudNavigation.h"
#include "units/UnitDieData.h"

namespace game {
namespace {

// The run registers the game's parts itself.
class StageRunnerTest : public test::GameSandboxTest {
protected:
    static void Fresh() { test::GameSandbox::Open(); }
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
}

TEST_F(StageRunnerTest, SameSeedSameLine) {
    StageRunResult a = Play(7, 900);
    ASSERT_TRUE(a.built);
    std::string first = a.ToJsonLine();
    Fresh();
    std::string second = Play(7, 900).ToJsonLine();
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("\"result\":\"timeout\""), std::string::npos) << first;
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
