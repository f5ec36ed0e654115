// The weapons panel in the Menu scene, driven as a player does: the main menu's button, the tab
// and cell buttons by their paths, the back key. What it shows for a small profile: the buttons
// each weapon offers, prices in the not-enough colour, the ammunition line, the statistics at the
// top level, the badges, the toasts of refused presses and the preview hook. With
// RUSHFIRE_MENU_PICTURES set to a folder it also writes the rifle tab's picture there.
#include <cstdlib>
#include <filesystem>

#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Text.h"
#include "foundation/StaticValue.h"
#include "frontend/menu/MenuWorld.h"
#include "frontend/upgrade/UpgradeWeaponController.h"

namespace game::test {
namespace {

// The Uzi, M4, shotgun and bullpup are picked on the rifle tab, the Kame as the special gun and
// the guitar on the melee tab. The same ids key the static table, the profile's guns and the cell
// paths.
constexpr int kPanelUzi = 0, kPanelM4 = 1, kPanelShotgun = 4, kPanelBullpup = 6, kPanelKame = 107, kPanelGuitar = 602;

// A test first sets up table rows, profile and purse, then calls OpenPanel, so the panel's first
// showing already uses them. After that the helpers take paths relative to the panel, and P turns
// them into canvas paths.
class UpgradeWeaponPanelTest : public MenuWorld {
protected:
    // The tests change prices in the static tables, which are loaded once per process.
    void SetUp() override {
        // Both tables are copied whole, so a test may change any row without listing what it
        // touched.
        MenuWorld::SetUp();
        guns_ = *GameData::Instance().staticGunData;
        grenades_ = *GameData::Instance().staticGrenadeData;
    }
    // The test framework calls this even after a failed ASSERT in the test body, so a changed
    // price does not reach the next test. Assigning through the pointers refills the existing
    // tables instead of replacing them.
    void TearDown() override {
        *GameData::Instance().staticGunData = guns_;
        *GameData::Instance().staticGrenadeData = grenades_;
        MenuWorld::TearDown();
    }
    using Panel = UpgradeWeaponController;

    // Sets the purse outright instead of adding to it, and amounts left out become 0. After
    // Hold(2999, 299), a Hold(3000) therefore leaves 3,000 coins and no gems.
    void Hold(int coins, int gems = 0, int medals = 0) {
        PlayerResourcesData& r = records().playerResources;
        r.coin = coins;
        r.gem = gems;
        r.medal = medals;
        r.Save();
    }
    // Returns a reference to the live row, so a write through it changes the price the panel
    // reads. An id that is not in the table throws, and the test fails with the id in the message.
    static StaticGunData& Gun(int id) {
        for (auto& [key, gun] : *GameData::Instance().staticGunData)
            if (key == id) return gun;
        throw std::out_of_range("gun " + std::to_string(id));
    }
    // The menu opened on the weapons panel through the main menu's button.
    void OpenPanel() {
        OpenMenu();
        // The hook is set between opening the menu and pressing the button, because the panel
        // belongs to the menu and the first preview comes with the panel's opening. Set any later,
        // that preview would be missing from the list.
        panel().onPreviewWeapon = [this](WeaponTab tab, int id) { previews.emplace_back(tab, id); };
        ASSERT_TRUE(Click("MainMenu/PanelMainMenu/Buttons/BtnWeapons"));
        Frames(1);
    }
    UpgradeWeaponController& panel() { return menu->upgradeWeapon; }
    static std::string P(std::string_view path) { return Panel::CanvasPath(path); }
    bool ShownIn(std::string_view path) const { return Shown(P(path)); }
    engine::ui::Text* TextIn(std::string_view path) const { return menu->canvas()->Find<engine::ui::Text>(P(path)); }
    // A path without a text gives "<missing>", so a mistyped path shows up plainly in a failed
    // comparison instead of crashing the test.
    std::string Said(std::string_view path) const {
        engine::ui::Text* t = TextIn(path);
        return t != nullptr ? t->text() : "<missing>";
    }
    // A missing text counts as not red. The checks below that expect a price or count not to be
    // red therefore stand beside a Said check of the same path.
    bool Red(std::string_view path) const {
        engine::ui::Text* t = TextIn(path);
        return t != nullptr && t->color == StaticValue::colorNotEnoughMoney;
    }
    // The result tells whether the click reached a button, not whether the action was granted: a
    // purchase refused for lack of gems still returns true. The frame after it lets the panel
    // settle before the test reads it.
    bool Press(std::string_view path) {
        const bool pressed = Click(P(path));
        Frames(1);
        return pressed;
    }
    // Which of the panel's buttons are shown, in a fixed order.
    std::string ButtonsShown() const {
        std::string s;
        // Each name is the path without its "Actions/Btn" start, followed by a space:
        // "Actions/BtnUpgrade" gives "Upgrade ". Expected strings need that last space, and
        // several buttons would appear in the order of this list.
        for (const char* path : {Panel::kUnlockCoinPath, Panel::kUnlockGemPath, Panel::kUnlockMedalPath,
                                 Panel::kUpgradePath, Panel::kEquipPath, Panel::kRefillPath, Panel::kBuyGrenadePath})
            if (ShownIn(path)) s += std::string(path).substr(std::string("Actions/Btn").size()) + " ";
        return s;
    }

    // Each call of the preview hook in order, so a test can check the latest weapon and also that
    // a press caused no new preview.
    std::vector<std::pair<WeaponTab, int>> previews;

    // The tables as they were before the test, put back by TearDown.
    StaticGunTable guns_;
    StaticGrenadeTable grenades_;
};

// Follows one visit to the panel: in through the main menu's button, across three tabs, and out by
// the back key. The header stays up while the main panel is hidden.
TEST_F(UpgradeWeaponPanelTest, OpensOnTheRifleTabUnderTheHeaderAndBackReturnsToTheMainPanel) {
    OpenPanel();
    EXPECT_TRUE(Shown(Panel::kRoot));
    EXPECT_FALSE(Shown("MainMenu/PanelMainMenu"));
    EXPECT_TRUE(Shown("MainMenu/Header/Coin"));
    EXPECT_EQ(menu->currentScene, SceneMenu::Weapons);
    EXPECT_EQ(panel().currentWeaponTab, WeaponTab::Rifle);
    EXPECT_EQ(panel().SelectedId(), kPanelUzi);
    EXPECT_EQ(Said("WeaponName"), "UZI");
    EXPECT_TRUE(ShownIn(Panel::CellPath(kPanelUzi) + "/Equipped"));
    EXPECT_TRUE(ShownIn(Panel::CellPath(kPanelM4) + "/Locked"));
    EXPECT_TRUE(ShownIn(Panel::kPreviewPath));
    ASSERT_FALSE(previews.empty());
    EXPECT_EQ(previews.back(), std::make_pair(WeaponTab::Rifle, kPanelUzi));

    // Switching to the tab shown only clicks; another tab selects its slot's weapon.
    const int clicks = host.clicks;
    // Taken just before the press on the open tab, so an unchanged count proves that the weapon
    // was not previewed a second time.
    const size_t shownPreviews = previews.size();
    EXPECT_TRUE(Press(Panel::kTabPaths[0]));
    EXPECT_EQ(host.clicks, clicks + 1);
    EXPECT_EQ(previews.size(), shownPreviews);
    EXPECT_TRUE(Press(Panel::kTabPaths[2]));
    // The expected id comes from the profile's first grenade, so the test does not depend on which
    // grenade a new profile holds.
    EXPECT_EQ(panel().SelectedId(), records().playerGrenades.begin()->first);
    EXPECT_EQ(previews.back().first, WeaponTab::Grenade);
    EXPECT_TRUE(ShownIn("Actions/Quantity"));
    EXPECT_FALSE(ShownIn("Stats/Row4")) << "a grenade has three statistics";
    // A special tab with nothing equipped shows its first gun.
    EXPECT_TRUE(Press(Panel::kTabPaths[1]));
    EXPECT_EQ(panel().SelectedId(), panel().specialGunData.front().id);

    PressBack();
    EXPECT_FALSE(Shown(Panel::kRoot));
    EXPECT_TRUE(Shown("MainMenu/PanelMainMenu"));
    EXPECT_EQ(menu->currentScene, SceneMenu::Main);
}

// Runs through the four buttons a gun's state can lead to, one gun for each, and compares the
// price text and its colour with the same purse.
TEST_F(UpgradeWeaponPanelTest, EachWeaponShowsTheButtonsItsPricesAllowInTheRightColours) {
    // Gives the shotgun a gem price, so that one of the four guns leads to the gem button.
    Gun(kPanelShotgun).gemUnlock = 300;
    // Coins and gems are each one short of a price: 2,999 against 3,000 for the M4 and 299 against
    // 300 for the shotgun, so both are red. The 400 medals cover the bullpup's 300, and the coins
    // cover the Uzi's 400 upgrade.
    Hold(2999, 299, 400);
    OpenPanel();
    struct Case {
        int id;
        std::string buttons;
        const char* pricePath;
        std::string price;
        bool red;
    };
    const std::vector<Case> cases = {
        {kPanelUzi, "Upgrade ", "Actions/BtnUpgrade/Price", "400", false},
        {kPanelM4, "UnlockCoin ", "Actions/BtnUnlockCoin/Price", "3,000", true},
        {kPanelShotgun, "UnlockGem ", "Actions/BtnUnlockGem/Price", "300", true},
        {kPanelBullpup, "UnlockMedal ", "Actions/BtnUnlockMedal/Price", "300", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Selecting from code has to scroll the list as well, since the cell checked next may lie
        // outside the visible part.
        panel().SelectFromCode(c.id);
        Frames(1);
        EXPECT_TRUE(ShownIn(Panel::CellPath(c.id))) << "the selected cell is in view";
        EXPECT_TRUE(ShownIn(Panel::CellPath(c.id) + "/Selected"));
        EXPECT_EQ(ButtonsShown(), c.buttons);
        EXPECT_EQ(Said(c.pricePath), c.price);
        EXPECT_EQ(Red(c.pricePath), c.red);
        EXPECT_EQ(previews.back(), std::make_pair(WeaponTab::Rifle, c.id));
    }
    // The equipped gun shows its mark instead of the equip button; its statistics have grades.
    panel().SelectFromCode(kPanelUzi);
    // No frame has run since the selection, so these checks also require SelectFromCode to refresh
    // the panel by itself.
    EXPECT_TRUE(ShownIn("Actions/EquippedNote"));
    EXPECT_EQ(Said("Stats/Row1/Name"), "DAMAGE");
    EXPECT_TRUE(ShownIn("Stats/Row1/Marker"));
    EXPECT_FALSE(ShownIn("Stats/Row2/Marker")) << "only the damage has a top-level value";
    EXPECT_NE(Said("Stats/Row1/Grade/Letter"), "");
}

// Takes one profile through a refused gem purchase, a refused and then a paid coin purchase, the
// new mark's life and a change of equipped gun. The steps build on each other, so their order
// matters.
TEST_F(UpgradeWeaponPanelTest, RefusedPressesToastAndChangeNothingWhileGoodOnesPayAndEquip) {
    Gun(kPanelShotgun).gemUnlock = 300;
    Hold(2999, 299);
    OpenPanel();
    panel().SelectFromCode(kPanelShotgun);
    EXPECT_TRUE(Press(Panel::kUnlockGemPath));
    // Compares the whole list, so a second toast for the same press would fail too.
    EXPECT_EQ(host.toasts, std::vector<std::string>{"not enough gems"});
    EXPECT_EQ(records().playerResources.gem, 299);
    EXPECT_EQ(records().playerGuns.count(kPanelShotgun), 0u);
    // A press that reaches a hidden button's handler is refused by the rule.
    panel().UnlockWeaponByCoin();
    EXPECT_EQ(records().playerGuns.count(kPanelShotgun), 0u);

    panel().SelectFromCode(kPanelM4);
    EXPECT_TRUE(Press(Panel::kUnlockCoinPath));
    EXPECT_EQ(host.toasts.back(), "Not enough coins");
    // Changes the purse behind the open panel, without selecting the gun again. The price on show
    // was judged against 2,999 coins.
    Hold(3000);
    EXPECT_TRUE(Press(Panel::kUnlockCoinPath)) << "the price is checked at the press, not when shown";
    EXPECT_EQ(records().playerResources.coin, 0);
    // Buying also equips: the M4 takes the normal slot without a press on the equip button, and
    // the mark moves from the Uzi's cell to its own.
    EXPECT_EQ(ProfileManager::userProfile().gunNormalId, kPanelM4);
    EXPECT_EQ(host.sfx.back(), StaticValue::SOUND_SFX_PURCHASE_SUCCESS);
    EXPECT_TRUE(ShownIn(Panel::CellPath(kPanelM4) + "/Equipped"));
    EXPECT_FALSE(ShownIn(Panel::CellPath(kPanelUzi) + "/Equipped"));
    EXPECT_TRUE(ShownIn(Panel::CellPath(kPanelM4) + "/New"));
    EXPECT_TRUE(ShownIn(std::string(Panel::kTabPaths[0]) + "/Noti"));
    PressBack();
    EXPECT_TRUE(Shown("MainMenu/PanelMainMenu/Buttons/BtnWeapons/Noti")) << "the main menu's badge too";
    ASSERT_TRUE(Click("MainMenu/PanelMainMenu/Buttons/BtnWeapons"));
    Frames(1);
    EXPECT_EQ(panel().SelectedId(), kPanelM4) << "the panel opens on the equipped gun";
    EXPECT_EQ(ButtonsShown(), "Upgrade ");
    // The purchase took the last of the 3,000 coins, so the upgrade is offered but its price is
    // red.
    EXPECT_TRUE(Red("Actions/BtnUpgrade/Price"));
    // Tapping the cell takes the new mark off, and the badges with it.
    EXPECT_TRUE(Press(Panel::CellPath(kPanelM4)));
    // The new mark lives in the profile's gun data, and both badges follow from it. Opening the
    // panel on the M4 did not clear it; the tap on its cell did.
    EXPECT_FALSE(records().playerGuns.at(kPanelM4).isNew);
    EXPECT_FALSE(ShownIn(std::string(Panel::kTabPaths[0]) + "/Noti"));
    EXPECT_FALSE(ShownIn(Panel::CellPath(kPanelM4) + "/New"));
    // Equipping the old gun again.
    panel().SelectFromCode(kPanelUzi);
    EXPECT_TRUE(Press(Panel::kEquipPath));
    EXPECT_EQ(ProfileManager::userProfile().gunNormalId, kPanelUzi);
    EXPECT_EQ(host.sfx.back(), StaticValue::SOUND_SFX_EQUIP_WEAPON);
    PressBack();
    // The M4 was the gun with the new mark, and it has been seen, so the main menu's badge stays
    // off after the panel closes.
    EXPECT_FALSE(Shown("MainMenu/PanelMainMenu/Buttons/BtnWeapons/Noti"));
}

// Carries the Uzi over its last upgrade, from level 4 to 5, and compares the panel before and
// after it.
TEST_F(UpgradeWeaponPanelTest, TheTopLevelHidesTheUpgradeAndColoursTheFirstStatistic) {
    // Five entries make five levels, and the entry at the current level's index is the price of
    // the next one. At level 4 that is index 4, or 400, exactly what the purse holds.
    Gun(kPanelUzi).upgradeInfo = {0, 100, 200, 300, 400};
    records().playerGuns.Put(kPanelUzi, PlayerGunData{kPanelUzi, 4, 0, false});
    Hold(400);
    OpenPanel();
    EXPECT_EQ(Said("Level"), "LEVEL 4/5");
    EXPECT_EQ(TextIn("Stats/Row1/Value")->color, Panel::kColorStatsNormal);
    EXPECT_EQ(Said("Actions/BtnUpgrade/Price"), "400");
    EXPECT_TRUE(Press(Panel::kUpgradePath));
    EXPECT_EQ(records().playerGuns.at(kPanelUzi).level, 5);
    EXPECT_EQ(records().playerResources.coin, 0);
    EXPECT_EQ(host.sfx.back(), StaticValue::SOUND_SFX_UPGRADE_SUCCESS);
    EXPECT_EQ(Said("Level"), "LEVEL 5/5");
    EXPECT_FALSE(ShownIn(Panel::kUpgradePath));
    EXPECT_EQ(TextIn("Stats/Row1/Value")->color, Panel::kColorStatsMax);
    EXPECT_EQ(Said("Stats/Row1/Value"), Said("Stats/Row1/Second")) << "the top level's damage is the shown one";
    // Stars are numbered from 1 in their paths. Counting the shown ones up to kStars also catches
    // a star too many, which checking the first five alone would not.
    int stars = 0;
    for (int i = 1; i <= Panel::kStars; ++i)
        stars += ShownIn(Panel::CellPath(kPanelUzi) + "/Stars/Star" + std::to_string(i)) ? 1 : 0;
    EXPECT_EQ(stars, 5);
    // Press has run just one frame since the upgrade, so the flash is still on; forty more frames
    // outlast it.
    EXPECT_TRUE(ShownIn(Panel::CellPath(kPanelUzi) + "/Flash")) << "the upgraded cell flashes";
    Frames(40);
    EXPECT_FALSE(ShownIn(Panel::CellPath(kPanelUzi) + "/Flash")) << "once";
    // The button is hidden now, so the handler is called directly. It has to stop at level 5 by
    // itself, as the price list has no entry at index 5.
    panel().UpgradeWeapon();
    EXPECT_EQ(records().playerGuns.at(kPanelUzi).level, 5) << "nothing past the top";
}

// A refill costs the missing rounds times the price of one: 40 - 3 = 37 rounds at 5 coins make
// 185. The purse starts one coin short at 184.
TEST_F(UpgradeWeaponPanelTest, ASpecialGunsAmmunitionLineAndRefill) {
    Gun(kPanelKame).ammoPrice = 5;
    records().playerGuns.Put(kPanelKame, PlayerGunData{kPanelKame, 1, 3, false});
    // Puts the gun in the special slot, so that the special tab opens on it and not on the first
    // gun of its list.
    ProfileManager::userProfile().gunSpecialId.Set(kPanelKame);
    Hold(184);
    OpenPanel();
    EXPECT_TRUE(Press(Panel::kTabPaths[1]));
    EXPECT_EQ(panel().SelectedId(), kPanelKame);
    EXPECT_EQ(Said("Actions/Ammo/Value"), "3/40");
    EXPECT_TRUE(Red("Actions/Ammo/Value")) << "3/40 is not above a tenth";
    EXPECT_EQ(Said("Actions/BtnRefill/Price"), "185");
    EXPECT_TRUE(Red("Actions/BtnRefill/Price"));
    EXPECT_TRUE(Press(Panel::kRefillPath));
    EXPECT_EQ(host.toasts.back(), "not enough coins");
    // The refusal must leave the rounds alone too; a partial refill for the 184 coins would show
    // here.
    EXPECT_EQ(records().playerGuns.GetGunAmmo(kPanelKame), 3);
    Hold(185);
    EXPECT_TRUE(Press(Panel::kRefillPath));
    EXPECT_EQ(records().playerResources.coin, 0);
    EXPECT_EQ(Said("Actions/Ammo/Value"), "40/40");
    EXPECT_FALSE(Red("Actions/Ammo/Value"));
    EXPECT_EQ(Said("Actions/BtnRefill/Price"), "0");
    // With nothing missing the price is 0, which an empty purse can pay, so the full magazine
    // needs a refusal of its own.
    EXPECT_TRUE(Press(Panel::kRefillPath));
    EXPECT_EQ(host.toasts.back(), "gun has max ammo");
}

// Draws the four tabs in turn with one renderer and compares each picture with the one before it,
// so a tab that left the last one's content in place would fail.
TEST_F(UpgradeWeaponPanelTest, EachTabDrawsItsOwnPicture) {
    records().playerResources.ReceiveCoin(12500);
    records().playerResources.ReceiveGem(340);
    records().playerGuns.Put(kPanelUzi, PlayerGunData{kPanelUzi, 3, 0, false});
    records().playerGuns.Put(kPanelKame, PlayerGunData{kPanelKame, 2, 3, true});
    ProfileManager::userProfile().gunSpecialId.Set(kPanelKame);
    OpenMenu(false);
    Frames(120);  // the change texts of the coins and gems are gone
    ASSERT_TRUE(Click("MainMenu/PanelMainMenu/Buttons/BtnWeapons"));
    auto r = engine::SdlRenderer::CreateOffscreen(1920, 1080);
    ASSERT_NE(r, nullptr);
    engine::RenderSystem::Install(*r);
    auto draw = [&](const char* name) {
        // The frame draws the current state into the installed renderer. Without it, ReadPixels
        // would return the picture from before the last switch.
        Frames(1);
        engine::Image img;
        EXPECT_TRUE(r->ReadPixels(img.rgba, img.width, img.height));
        // Without the variable the pixels stay in memory and no file is written. The checks in
        // here are EXPECT because ASSERT cannot be used in a function that returns a value.
        if (const char* dir = std::getenv("RUSHFIRE_MENU_PICTURES")) {
            EXPECT_TRUE(
                engine::SaveScreenshot(*r, (std::filesystem::path(dir) / (std::string(name) + ".png")).string()));
        }
        return img;
    };
    menu->upgradeWeapon.SelectFromCode(kPanelUzi);
    const engine::Image rifles = draw("upgrade-weapons");
    menu->upgradeWeapon.OnSwitchTab(WeaponTab::Special);
    const engine::Image specials = draw("upgrade-weapons-special");
    menu->upgradeWeapon.OnSwitchTab(WeaponTab::Grenade);
    const engine::Image grenades = draw("upgrade-weapons-grenade");
    menu->upgradeWeapon.OnSwitchTab(WeaponTab::MeleeWeapon);
    // Switching the tab comes first, then the guitar is picked on it. The profile was not given
    // this gun, so the picture shows a weapon still to be unlocked.
    menu->upgradeWeapon.SelectFromCode(kPanelGuitar);
    const engine::Image melee = draw("upgrade-weapons-melee-locked");
    // The renderer is taken out while r still owns it. The comparisons below need only the copied
    // pixels.
    engine::RenderSystem::Uninstall();

    // The preview's frame is drawn (and nothing opaque fills it): the menu's orange.
    int orange = 0;
    // Steps over four bytes a pixel. A pixel counts with red above 220, green from 131 to 174 and
    // blue below 60: (255, 150, 40) does, while a yellow of (255, 214, 51) does not.
    for (size_t i = 0; i + 3 < rifles.rgba.size(); i += 4)
        if (rifles.rgba[i] > 220 && rifles.rgba[i + 1] > 130 && rifles.rgba[i + 1] < 175 && rifles.rgba[i + 2] < 60)
            ++orange;
    EXPECT_GT(orange, 4000);
    EXPECT_GT(engine::CompareImages(rifles, specials, 8).differingRatio, 0.005);
    EXPECT_GT(engine::CompareImages(specials, grenades, 8).differingRatio, 0.005);
    EXPECT_GT(engine::CompareImages(grenades, melee, 8).differingRatio, 0.005);
}

}  // namespace
}  // namespace game::test
