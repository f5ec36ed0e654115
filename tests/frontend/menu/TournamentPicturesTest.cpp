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
    engine::Image Draw(engine::Renderer& r, const char* name) {
        Frames(1);
        engine::Image img;
        EXPECT_TRUE(r.ReadPixels(img.rgba, img.width, img.height));
        if (const char* dir = std::getenv("RUSHFIRE_MENU_PICTURES")) {
            EXPECT_TRUE(engine::SaveScreenshot(r, (std::filesystem::path(dir) / (std::string(name) + ".png")).string()));
        }
        return img;
    }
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
