// The menu drawn offscreen by the game's renderer: the main panel, the world map with stars, the
// stage panel and the menu's own exit question. Each state draws a picture of its own; with RUSHFIRE_MENU_PICTURES set to a
// folder the pictures are written there to be looked at.
#include <cstdlib>
#include <filesystem>

#include "MenuWorld.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"

namespace game::test {
namespace {

class MenuPicturesTest : public MenuWorld {
protected:
    // Pixels of the menu's orange (titles, open stages, the stage panel's frame).
    static int Orange(const engine::Image& img) {
        int n = 0;
        for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
            if (img.rgba[i] > 220 && img.rgba[i + 1] > 130 && img.rgba[i + 1] < 175 && img.rgba[i + 2] < 60) ++n;
        return n;
    }
};

TEST_F(MenuPicturesTest, EachMenuStateDrawsItsOwnPicture) {
    PassNormal(1, 2);
    Pass("1.1", {true, true, true});
    Pass("1.3", {true, true, false});
    records().playerResources.ReceiveCoin(12500);
    records().playerResources.ReceiveGem(340);
    OpenMenu(false);
    Frames(120);  // the change texts of the coins and gems are gone
    auto r = engine::SdlRenderer::CreateOffscreen(1920, 1080);
    ASSERT_NE(r, nullptr);
    engine::RenderSystem::Install(*r);

    engine::Image main = Draw(*r, "menu_main");
    menu->ShowCampaign();
    engine::Image map = Draw(*r, "menu_world_map");
    menu->mapChooser.ShowStageInformation("1.3");
    engine::Image stage = Draw(*r, "menu_stage_panel");
    menu->ShowMainMenu();
    menu->Back();
    engine::Image exit = Draw(*r, "menu_exit_question");
    engine::RenderSystem::Uninstall();

    EXPECT_GT(Orange(main), 10000);  // the title and the campaign button
    EXPECT_GT(Orange(map), 10000);   // the open stages
    EXPECT_GT(engine::CompareImages(main, map, 8).differingRatio, 0.3);
    EXPECT_GT(engine::CompareImages(map, stage, 8).differingRatio, 0.3);
    EXPECT_GT(engine::CompareImages(main, exit, 8).differingRatio, 0.3);
}

}  // namespace
}  // namespace game::test
