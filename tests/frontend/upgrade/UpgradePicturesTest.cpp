// The soldier panel, the skill tree (a skill selected, some learnt) and its reset question drawn
// offscreen by the game's renderer under the menu's header. With RUSHFIRE_MENU_PICTURES set to a
// folder the pictures are written there to be looked at (docs/upgrade-soldier.png, docs/skill-tree.png).
#include <cstdlib>
#include <filesystem>

#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "frontend/menu/MenuWorld.h"
#include "frontend/upgrade/UpgradeSkillController.h"

namespace game::test {
namespace {

class UpgradePicturesTest : public MenuWorld {
protected:
    // Pixels of a colour within 12 of (r, g, b) on each channel.
    static int Near(const engine::Image& img, int r, int g, int b) {
        int n = 0;
        for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
            if (std::abs(img.rgba[i] - r) < 12 && std::abs(img.rgba[i + 1] - g) < 12 &&
                std::abs(img.rgba[i + 2] - b) < 12)
                ++n;
        return n;
    }
};

TEST_F(UpgradePicturesTest, SoldierPanelAndSkillTreeDrawUnderTheHeader) {
    PlayerDevazData john = records().playerDevaz.find(0)->second;
    john.level = 6;
    records().playerDevaz.Put(0, john);
    for (auto [id, level] : {std::pair{0, 3}, {1, 1}, {6, 2}, {12, 1}})
        while (records().playerDevazSkills.GetSkillLevel(0, id) < level)
            records().playerDevazSkills.IncreaseSkillLevel(0, id);
    records().playerResources.ReceiveCoin(12500);
    records().playerResources.ReceiveGem(340);
    OpenMenu(false);
    Frames(120);  // the change texts of the coins and gems are gone
    auto r = engine::SdlRenderer::CreateOffscreen(1920, 1080);
    ASSERT_NE(r, nullptr);
    engine::RenderSystem::Install(*r);

    engine::Image main = Draw(*r, "menu_main_badge");
    menu->ShowSoldiers();
    engine::Image soldier = Draw(*r, "upgrade-soldier");
    menu->ShowSkillTree();
    ASSERT_TRUE(menu->canvas()->Click("UpgradeSkill/" + UpgradeSkillController::NodePath(0)));
    engine::Image tree = Draw(*r, "skill-tree");
    ASSERT_TRUE(menu->canvas()->Click("UpgradeSkill/" + std::string(UpgradeSkillController::kResetPath)));
    engine::Image question = Draw(*r, "skill-reset-question");
    engine::RenderSystem::Uninstall();

    EXPECT_GT(engine::CompareImages(main, soldier, 8).differingRatio, 0.2);
    EXPECT_GT(engine::CompareImages(soldier, tree, 8).differingRatio, 0.2);
    // Buttons are drawn in their colour times the normal tint (0.9).
    EXPECT_GT(Near(soldier, 41, 142, 71), 20000) << "the green upgrade button";
    EXPECT_GT(Near(tree, 172, 62, 57), 30000) << "the learnt offense nodes";
    EXPECT_GT(Near(tree, 255, 214, 51), 1500) << "the selected node's highlight";
    EXPECT_GT(Near(question, 255, 230, 38) - Near(tree, 255, 230, 38), 300) << "the question's price in yellow";
}

}  // namespace
}  // namespace game::test
