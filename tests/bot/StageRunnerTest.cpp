// The built-in player runs stage 1.1 to its end, and a run is a function of its seed.
#include <gtest/gtest.h>

#include "bot/StageRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "foundation/EventDispatcher.h"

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
