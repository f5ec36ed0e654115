// The desktop strip at the bottom right of the HUD: it shows while the touch controls are hidden,
// its entries follow the same readout calls as the touch buttons, name the keys bound at the
// moment, and a click on an entry acts as its key.
#include "gameplay/campaign/CampaignWorld.h"
#include "gameplay/campaign/StageOneWorld.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputNames.h"
#include "engine/input/KeyBindings.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "gameplay/hud/TouchControls.h"
#include "soldier/Devaz_0.h"

namespace game::test {
namespace {

class DesktopStripTest : public CampaignWorld {
protected:
    void TearDown() override {
        TouchControls::ForgetTouch();
        engine::KeyBindings::Defaults().Apply();
        CampaignWorld::TearDown();
    }
    std::string StripText(const std::string& path) const {
        auto* t = ui->desktopStrip.FindText(path);
        return t != nullptr ? t->text() : "<missing " + path + ">";
    }
    std::string TouchText(const std::string& path) const {
        auto* t = ui->ingame.FindText(path);
        return t != nullptr ? t->text() : "<missing " + path + ">";
    }
    bool Shown(const char* path) const {
        auto* w = ui->desktopStrip.Find(path);
        return w != nullptr && w->activeSelf();
    }
    bool Usable(const char* entry) const { return ui->desktopStrip.FindButton(entry)->IsInteractable(); }
};

TEST_F(DesktopStripTest, ShowsExactlyWhileTheInGameControlsAreOnAndTheTouchOnesHidden) {
    ToPlaying();
    struct Case {
        bool ingame, touch, strip;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        ui->ActiveIngameUI(c.ingame);
        ui->ShowTouchControls(c.touch);
        EXPECT_EQ(ui->desktopStrip.IsShown() && ui->desktopStrip.root()->activeInHierarchy(), c.strip)
            << "in-game " << c.ingame << ", touch " << c.touch;
        EXPECT_EQ(ui->canvas()->Press("Ingame/Desktop/Grenade"), c.strip) << "under the mouse only when shown";
        ui->canvas()->Release("Ingame/Desktop/Grenade");
    }
    ui->ShowTouchControls(false);
    ui->ActiveIngameUI(true);

    // A pause takes the in-game controls away, and with them the strip; resuming brings it back.
    ui->hudPause.Open();
    EXPECT_FALSE(ui->desktopStrip.IsShown());
    ASSERT_TRUE(ui->canvas()->Click("Pause/Popup/BtnResume"));
    EXPECT_TRUE(ui->desktopStrip.IsShown());

    // The first finger on the screen brings the touch controls in and the strip out.
    engine::Input::PointerEvents().Press(7, {960, 400});
    Frames(1);
    engine::Input::PointerEvents().Release(7, {960, 400});
    Frames(1);
    EXPECT_TRUE(ui->TouchControlsShown());
    EXPECT_FALSE(ui->desktopStrip.IsShown());
}

TEST_F(DesktopStripTest, EntriesFollowTheReadoutCallsLikeTheTouchButtons) {
    struct Step {
        const char* what;
        std::function<void(UIController&)> call;
        const char* strip;  // a text of the strip and what it reads
        std::string stripText;
        const char* touch;  // the touch button's text, when it has one
        std::string touchText;
    };
    const Step steps[] = {
        {"grenades", [](UIController& u) { u.UpdateGrenadeText(3); }, "Grenade/Value", "x3",
         "Controls/BtnGrenade/TextNumberOfGrenade", "x3"},
        {"grenade cooldown", [](UIController& u) { u.SetCooldownGrenade(0.25f, "1.5"); }, "Grenade/Seconds", "1.5",
         "Controls/BtnGrenade/TextCooldown", "1.5"},
        {"special gun", [](UIController& u) { u.UpdateGunTypeText(false, 1200); }, "SwitchGun/Value", "x1,200",
         "Controls/BtnSwitchGun/TextSpecialGunAmmo", "x1,200"},
        {"normal gun", [](UIController& u) { u.UpdateGunTypeText(true, 0); }, "SwitchGun/Value", "\u221e",
         "Controls/BtnSwitchGun/InfinityAmmo", "\u221e"},
        {"skill learnt",
         [](UIController& u) {
             u.SetSkillIcon(5);
             u.ShowSkillButton(true);
             u.EnableSkill(true);
         },
         "Skill/Value", "READY", nullptr, ""},
        {"skill cooling",
         [](UIController& u) {
             u.EnableSkill(false);
             u.SetCooldownSkill(0.05f);
             u.SetTextCooldownSkill(57);
         },
         "Skill/Value", "57", "Controls/BtnSkill/TextCooldown", "57"},
        {"auto-fire", [](UIController&) { EventDispatcher::Instance().PostEvent<EventID::ToggleAutoFire>(nullptr); },
         "AutoFire/Value", "ON", nullptr, ""},
    };
    for (const Step& s : steps) {
        s.call(*ui);
        EXPECT_EQ(StripText(s.strip), s.stripText) << s.what;
        if (s.touch != nullptr) {
            EXPECT_EQ(TouchText(s.touch), s.touchText) << s.what;
        }
    }
    EXPECT_EQ(StripText("Skill/Title"), "Air Strike") << "the learnt skill's name";
    EXPECT_FALSE(Usable("Skill")) << "cooling down";
    EXPECT_NEAR(ui->desktopStrip.FindImage("Skill/Cooldown")->fillAmount(), 0.95f, 1e-5f) << "what is left of it";
    EXPECT_TRUE(Shown("Skill/Cooldown"));
    EXPECT_FALSE(Usable("Grenade")) << "the grenade cooldown runs";
    EXPECT_NEAR(ui->desktopStrip.FindImage("Grenade/Cooldown")->fillAmount(), 0.75f, 1e-5f);
    ui->SetCooldownGrenade(1, "");
    ui->EnableSkill(true);
    EXPECT_TRUE(Usable("Grenade"));
    EXPECT_FALSE(Shown("Grenade/Seconds"));
    EXPECT_TRUE(Usable("Skill"));
    EXPECT_FALSE(Shown("Skill/Cooldown"));
    ui->ActiveButtonGrenade(false);
    EXPECT_FALSE(Usable("Grenade")) << "no grenade left";
    EXPECT_TRUE(ui->buttonThrowGrenade.isDisabled()) << "the touch button agrees";
    ui->EnableSwitchGun(false);
    EXPECT_FALSE(Usable("SwitchGun"));
    EXPECT_TRUE(ui->buttonSwitchGun.isDisabled());

    // The HP booster: its count, spent by its key.
    records().playerBoosters.Receive(BoosterType::Hp, 1);
    records().selectingBoosters.Select(BoosterType::Hp);
    ui->ActiveBoosters();
    EXPECT_EQ(StripText("BoosterHP/Value"), "x1");
    EXPECT_TRUE(Usable("BoosterHP"));
    ASSERT_TRUE(ui->UseBoosterHP());
    EXPECT_EQ(StripText("BoosterHP/Value"), "x0");
    EXPECT_FALSE(Usable("BoosterHP"));
}

TEST_F(DesktopStripTest, EntriesNameTheBoundKeysAndCloseUpToTheRightEdge) {
    ToPlaying();
    ui->ActiveIngameUI(true);
    struct Case {
        const char* entry;
        const char* keys;
    } defaults[] = {{"Skill", "E \u00b7 LB"},
                    {"BoosterHP", "H \u00b7 RB"},
                    {"SwitchGun", "Q \u00b7 Y"},
                    {"Grenade", "L \u00b7 B"},
                    {"AutoFire", "F \u00b7 LS"}};
    for (const Case& c : defaults) EXPECT_EQ(StripText(std::string(c.entry) + "/Key/Text"), c.keys) << c.entry;
    // A rebinding in the settings shows on the next frame.
    engine::KeyBindings keys = engine::KeyBindings::Defaults();
    ASSERT_TRUE(keys.Rebind("Skill", 0, "R").ok);
    keys.Apply();
    Frames(1);
    EXPECT_EQ(StripText("Skill/Key/Text"), "R \u00b7 LB");

    // Shown entries sit side by side from the right edge; one that leaves makes no gap.
    auto rects = [&] {
        std::vector<engine::Rect> out;
        for (const auto& e : HudDesktopStrip::kEntries)
            if (Shown(e.name)) out.push_back(ui->desktopStrip.Find(e.name)->WorldRect());
        return out;
    };
    for (bool skill : {true, false}) {
        ui->ShowSkillButton(skill);
        const auto shown = rects();
        ASSERT_EQ(shown.size(), skill ? 5u : 4u);
        EXPECT_FLOAT_EQ(shown.back().x + shown.back().w, 1920 - HudDesktopStrip::kRightMargin);
        for (size_t i = 1; i < shown.size(); ++i)
            EXPECT_FLOAT_EQ(shown[i].x - (shown[i - 1].x + shown[i - 1].w), HudDesktopStrip::kGap);
    }

    // Out of the way of every other readout of the HUD, and of the survival items' row.
    ui->ShowSkillButton(true);
    engine::ui::Widget* support = ui->canvas()->LoadScreen("UI/Hud/Support");
    ASSERT_NE(support, nullptr);
    const char* others[] = {"Ingame/Top/HpPlayer",          "Ingame/Top/TextLevelDevaz",
                            "Ingame/Top/ActiveBoosters",    "Ingame/Top/Campaign/TimeBox",
                            "Ingame/Top/Campaign/CoinIcon", "Ingame/Top/Campaign/TextCoinCollected",
                            "Ingame/Top/BtnPause",          "ComboKill/ImageCombo",
                            "ComboKill/TextComboKill",      "Boss/HpBar",
                            "Ingame/ArrowGoRight",          "Support/Items"};
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (const engine::Rect& entry : rects()) {
        EXPECT_GE(entry.x, 0);
        EXPECT_LE(entry.y + entry.h, 1080) << "on screen";
        for (const char* other : others) {
            engine::ui::Widget* w = ui->canvas()->Find(other);
            ASSERT_NE(w, nullptr) << other;
            EXPECT_FALSE(overlap(entry, w->WorldRect())) << other;
        }
    }
    ui->canvas()->RemoveScreen(support);
}

// A click on the skill entry fires the skill as the skill key does: the bomb strike falls and the
// entry counts its minute down, deaf to clicks meanwhile.
class DesktopStripSkillTest : public StageOneWorld, public ::testing::WithParamInterface<bool> {
protected:
    // Stage 1.1 played by a soldier who has learnt the bomb strike (skill 5, level 1).
    Devaz_0* PlayWithTheBombStrike() {
        PlayerDevazSkillData levels = *records().playerDevazSkills.GetDevazSkillProgress(0);
        levels[5] = 1;
        records().playerDevazSkills.Put(0, std::move(levels));
        if (!LoadStage() || !UIController::Current()->canvas()->Click("SelectBooster/Popup/BtnStart")) return nullptr;
        if (!WaitForSoldier()) return nullptr;
        return dynamic_cast<Devaz_0*>(gc()->Player());
    }
};

TEST_P(DesktopStripSkillTest, FiresTheSkill) {
    const bool byClick = GetParam();
    Devaz_0* soldier = PlayWithTheBombStrike();
    ASSERT_NE(soldier, nullptr);
    UIController* ui = UIController::Current();
    ASSERT_TRUE(ui->desktopStrip.IsShown());
    ASSERT_TRUE(ui->desktopStrip.Find("Skill")->activeSelf()) << "a learnt active skill has its entry";
    EXPECT_EQ(ui->desktopStrip.FindText("Skill/Value")->text(), "READY");
    ASSERT_TRUE(soldier->isReadyBomb);

    if (byClick)
        ASSERT_TRUE(ui->canvas()->Click("Ingame/Desktop/Skill"));
    else
        engine::Input::Scripted().Tap(engine::InputNames::kSkill);
    Frames(2);
    EXPECT_FALSE(soldier->isReadyBomb) << "the skill went off";
    Frames(70);
    EXPECT_GT(soldier->bombsReleased, 0);
    EXPECT_EQ(ui->desktopStrip.FindText("Skill/Value")->text(), "59");
    EXPECT_FALSE(ui->canvas()->Click("Ingame/Desktop/Skill")) << "deaf while cooling down";
}

INSTANTIATE_TEST_SUITE_P(KeyOrClick, DesktopStripSkillTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Click" : "Key"; });

// The HUD drawn by the game's renderer at 1920x1080 and 1280x720, the skill ready and then
// cooling down: the skill entry's picture changes with its state at both sizes. With
// RUSHFIRE_HUD_PICTURES set to a folder the pictures are written there to be looked at.
class DesktopStripPicturesTest : public DesktopStripSkillTest {};

TEST_F(DesktopStripPicturesTest, TheSkillEntryDrawsItsCooldownAtBothSizes) {
    Devaz_0* soldier = PlayWithTheBombStrike();
    ASSERT_NE(soldier, nullptr);
    UIController* ui = UIController::Current();
    EventDispatcher::Instance().PostEvent<EventID::GetComboKill>(nullptr, 3);  // the combo shows too
    const engine::Rect skill = ui->desktopStrip.Find("Skill")->WorldRect();
    struct Size {
        int width, height;
    } sizes[] = {{1920, 1080}, {1280, 720}};
    std::vector<engine::Image> ready, cooling;
    auto draw = [&](std::vector<engine::Image>& into, const char* state) {
        for (const Size& size : sizes) {
            auto r = engine::SdlRenderer::CreateOffscreen(size.width, size.height);
            ASSERT_NE(r, nullptr);
            engine::RenderSystem::Install(*r);
            Frames(1);
            engine::Image img;
            EXPECT_TRUE(r->ReadPixels(img.rgba, img.width, img.height));
            if (const char* dir = std::getenv("RUSHFIRE_HUD_PICTURES")) {
                const std::string name = "hud_" + std::to_string(size.width) + "_" + state + ".png";
                EXPECT_TRUE(engine::SaveScreenshot(*r, (std::filesystem::path(dir) / name).string()));
            }
            engine::RenderSystem::Uninstall();
            into.push_back(std::move(img));
        }
    };
    draw(ready, "ready");
    ASSERT_TRUE(ui->canvas()->Click("Ingame/Desktop/Skill"));
    Frames(200);  // the bombs have fallen; the minute runs
    ASSERT_FALSE(soldier->isReadyBomb);
    ui->SetCooldownGrenade(0.4f, "0.9");  // a grenade cooling down beside it
    draw(cooling, "cooldown");
    for (size_t i = 0; i < std::size(sizes); ++i) {
        const float scale = sizes[i].width / 1920.0f;
        int differing = 0, total = 0;
        for (int y = static_cast<int>(skill.y * scale); y < static_cast<int>((skill.y + skill.h) * scale); ++y)
            for (int x = static_cast<int>(skill.x * scale); x < static_cast<int>((skill.x + skill.w) * scale); ++x) {
                const size_t at = (static_cast<size_t>(y) * ready[i].width + x) * 4;
                ++total;
                if (std::abs(ready[i].rgba[at] - cooling[i].rgba[at]) +
                        std::abs(ready[i].rgba[at + 1] - cooling[i].rgba[at + 1]) >
                    40)
                    ++differing;
            }
        EXPECT_GT(differing, total / 3) << sizes[i].width << ": the entry darkens under its cooldown";
    }
}

}  // namespace
}  // namespace game::test
