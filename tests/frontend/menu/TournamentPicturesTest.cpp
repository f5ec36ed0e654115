// The tournament screen drawn offscreen by the game's renderer: the rank tab and the reward tab
// each draw a picture of their own; with RUSHFIRE_MENU_PICTURES set to a folder the pictures are
// written there to be looked at (docs/tournament-ranking.png).
#include <cstdlib>
#include <filesystem>

#include "TournamentWorld.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"

namespace game::test {
namespace {

class TournamentPicturesTest : public TournamentWorld {
protected:
};

TEST_F(TournamentPicturesTest, TheRankTabAndTheRewardTabDrawPicturesOfTheirOwn) {
    InstallLocalClock();
    TournamentSeason::AddRunScore("141220122026", 820);
    TournamentSeason::AddRunScore("071213122026", 5400);
    TournamentSeason::AddRunScore(Season(wall), 2650);
    OpenUnlockedMenu(false);
    OpenTournament();
    ASSERT_TRUE(Shown("Tournament"));
    auto r = engine::SdlRenderer::CreateOffscreen(1920, 1080);
    ASSERT_NE(r, nullptr);
    engine::RenderSystem::Install(*r);
    engine::Image rank = Draw(*r, "tournament_ranking");
    ASSERT_TRUE(Click("Tournament/Tabs/BtnTabReward"));
    engine::Image rewards = Draw(*r, "tournament_rewards");
    engine::RenderSystem::Uninstall();
    EXPECT_GT(engine::CompareImages(rank, rewards, 8).differingRatio, 0.1);
}

}  // namespace
}  // namespace game::test
