/*
 * Carries out purchases as a state machine that takes at most one step per look at the screen.
 * Decide reads the records and asks SpendingPolicy for an action; Panel, Tab, Item and Press click
 * their way to its button; Check compares the records with the copy taken in Decide and loops back
 * for the next purchase. With nothing to buy, or after Fail, Leave backs out to the main panel and
 * Finish reports the result. The steps share action_, before_ and presses_, which Decide sets
 * afresh for each purchase.
 */
#include "bot/Shopper.h"

#include <algorithm>

#include "bot/ScreenClicks.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollList.h"
#include "frontend/menu/MainMenu.h"
#include "frontend/upgrade/UpgradeSkillController.h"
#include "frontend/upgrade/UpgradeSoldierController.h"
#include "frontend/upgrade/UpgradeWeaponController.h"

namespace game {

namespace {

constexpr const char* kMainPanel = "MainMenu/PanelMainMenu";

std::string Under(const char* root, std::string_view path) {
    return std::string(root) + "/" + std::string(path);
}

const char* RootOf(SpendPanel panel) {
    switch (panel) {
        case SpendPanel::Weapons:
            return UpgradeWeaponController::kRoot;
        case SpendPanel::Soldier:
            return UpgradeSoldierController::kRoot;
        case SpendPanel::SkillTree:
            return UpgradeSkillController::kRoot;
    }
    return UpgradeWeaponController::kRoot;
}

const char* MainButtonOf(SpendPanel panel) {
    switch (panel) {
        case SpendPanel::Weapons:
            return "MainMenu/PanelMainMenu/Buttons/BtnWeapons";
        case SpendPanel::Soldier:
            return "MainMenu/PanelMainMenu/Buttons/BtnSoldier";
        case SpendPanel::SkillTree:
            return "MainMenu/PanelMainMenu/Buttons/BtnSkillTree";
    }
    return "";
}

// The back button of the upgrade panel on screen, or empty when none shows.
std::string ShownPanelBack() {
    for (SpendPanel p : {SpendPanel::SkillTree, SpendPanel::Soldier, SpendPanel::Weapons})
        if (ScreenClicks::Shown(RootOf(p))) return Under(RootOf(p), "BtnBack");
    return {};
}

// The path is built under the root of the action's own panel. An action that pairs a panel with a
// button it lacks gives a path that is not shown, which the Press step reports as a missing
// button.
std::string ButtonPath(const SpendAction& a) {
    switch (a.button) {
        case SpendButton::UnlockCoin:
            return Under(RootOf(a.panel), UpgradeWeaponController::kUnlockCoinPath);
        case SpendButton::UnlockGem:
            return Under(RootOf(a.panel), UpgradeWeaponController::kUnlockGemPath);
        case SpendButton::UnlockMedal:
            return Under(RootOf(a.panel), UpgradeWeaponController::kUnlockMedalPath);
        case SpendButton::Equip:
            return Under(RootOf(a.panel), UpgradeWeaponController::kEquipPath);
        case SpendButton::BuyAmmo:
            return Under(RootOf(a.panel), UpgradeWeaponController::kRefillPath);
        case SpendButton::Train:
            return Under(RootOf(a.panel), UpgradeSkillController::kTrainPath);
        case SpendButton::UpgradeSkill:
            return Under(RootOf(a.panel), UpgradeSkillController::kUpgradePath);
        // Upgrade is the one button that two panels have, each at its own path, so the panel
        // decides here.
        case SpendButton::Upgrade:
            return a.panel == SpendPanel::Soldier ? Under(RootOf(a.panel), UpgradeSoldierController::kUpgradePath)
                                                  : Under(RootOf(a.panel), UpgradeWeaponController::kUpgradePath);
    }
    return {};
}

// Unused skill points are left out: learning a skill shows as its level going from 0 to 1, and
// raising the soldier shows in coins and level. An Equip costs nothing and is seen by the equipped
// gun id alone.
bool SameHoldings(const SpendingState& a, const SpendingState& b) {
    return a.coin == b.coin && a.gem == b.gem && a.medal == b.medal && a.equippedNormalGunId == b.equippedNormalGunId &&
           a.gunLevels == b.gunLevels && a.soldierLevel == b.soldierLevel && a.skillLevels == b.skillLevels;
}

}  // namespace

std::string ShoppingResult::BoughtJson() const {
    std::string out = "[";
    for (const SpendAction& a : bought) {
        // The opening bracket makes the size 1, so anything longer already holds an entry and
        // needs a comma. With nothing bought the result is "[]".
        if (out.size() > 1) out += ",";
        out += engine::Format("{{\"panel\":\"{0}\",\"button\":\"{1}\",\"id\":{2},\"price\":{3}}}",
                              {std::string(SpendingPolicy::PanelName(a.panel)),
                               std::string(SpendingPolicy::ButtonName(a.button)), a.itemId, a.price});
    }
    return out + "]";
}

// Does not end the shopping at once: the Leave step still goes back to the main panel, and only
// then does onDone get the result. Purchases made before the failure stay in it.
void Shopper::Fail(const std::string& why) {
    engine::Log::Error("Built-in player: shopping stopped: " + why);
    result_.stuck = true;
    result_.why = why;
    step_ = Step::Leave;
}

void Shopper::Finish() {
    // Done is set before the callback, so done() is already true inside it and a later Update
    // cannot call it again.
    step_ = Step::Done;
    if (onDone) onDone(result_);
}

// Opens the action's panel from wherever the menu is; true once it shows.
bool Shopper::OpenPanel() {
    // At most one click is made per look. Going from the soldier panel to the weapons takes three
    // looks: the first presses back, the second presses the weapons button on the main panel, the
    // third finds the panel shown and returns true.
    if (ScreenClicks::Shown(RootOf(action_.panel))) return true;
    const std::string back = ShownPanelBack();
    if (!back.empty())
        ScreenClicks::ClickShown(back);
    else if (ScreenClicks::Shown(kMainPanel))
        ScreenClicks::ClickShown(MainButtonOf(action_.panel));
    return false;
}

// Brings the action's weapon or skill on screen and taps it; true once tapped.
bool Shopper::ShowItem() {
    // The soldier panel has no item to pick, so the step passes without a click.
    if (action_.panel == SpendPanel::Soldier) return true;
    if (action_.panel == SpendPanel::SkillTree)
        return ScreenClicks::ClickShown(Under(RootOf(action_.panel), UpgradeSkillController::NodePath(action_.itemId)));
    const std::string cell = Under(RootOf(action_.panel), UpgradeWeaponController::CellPath(action_.itemId));
    if (ScreenClicks::Shown(cell)) return ScreenClicks::ClickShown(cell);
    // Off the visible part of the list: scrolled to, as a wheel or a drag would.
    MainMenu* menu = MainMenu::Current();
    auto* list = dynamic_cast<engine::ui::ScrollList*>(
        ScreenClicks::FindShown(Under(RootOf(action_.panel), UpgradeWeaponController::kListPath)));
    if (menu == nullptr || list == nullptr) return false;
    const std::vector<CellViewWeaponData>& data = menu->upgradeWeapon.currentWeaponData();
    // The position in the menu's current weapon data serves as the list's row index, so the tab
    // must have been picked first. The scroll itself returns false: the next look finds the cell
    // and taps it.
    auto it = std::find_if(data.begin(), data.end(), [&](const auto& c) { return c.id == action_.itemId; });
    if (it != data.end()) list->ScrollIntoView(static_cast<int>(it - data.begin()));
    return false;
}

void Shopper::Update() {
    if (step_ == Step::Done) return;
    // Pending is tested first, so the countdown stands still while a click is in progress and the
    // full wait runs after it is let go. A wait_ of 8 acts on the eighth free frame, a wait_ of 1
    // on the next.
    if (ScreenClicks::Pending() || --wait_ > 0) return;
    wait_ = kLookFrames;
    // Looks are counted here, whether or not they click. A weapon bought from the main panel takes
    // six: two for the panel, then tab, item, press and check, plus one if the list must scroll.
    // The thirteenth look gives up, and as Fail sets Leave, the switch below starts leaving in the
    // same frame.
    if (step_ != Step::Decide && step_ != Step::Leave && ++presses_ > kPressesPerPurchase) {
        Fail(engine::Format("the {0} panel did not take {1}",
                            {std::string(SpendingPolicy::PanelName(action_.panel)),
                             std::string(SpendingPolicy::ButtonName(action_.button))}));
    }
    switch (step_) {
        case Step::Decide: {
            const SpendingState state = SpendingPolicy::FromRecords();
            const std::optional<SpendingTables> tables = SpendingPolicy::GameTables(state);
            const std::optional<SpendAction> next =
                tables ? SpendingPolicy::Next(state, *tables) : std::optional<SpendAction>();
            // Tables that are not loaded also end the shopping here, just as having nothing to buy
            // does.
            if (!next) {
                step_ = Step::Leave;
                wait_ = 1;
                return;
            }
            action_ = *next;
            // Kept from before the first click, so that Check can tell whether the press changed
            // anything.
            before_ = state;
            presses_ = 0;
            step_ = Step::Panel;
            wait_ = 1;
            return;
        }
        case Step::Panel:
            if (OpenPanel()) {
                step_ = action_.panel == SpendPanel::Weapons ? Step::Tab : Step::Item;
                wait_ = 1;
            }
            return;
        case Step::Tab: {
            const int tab = static_cast<int>(action_.tab);
            // The tab's number less one indexes kTabPaths: tab 1 reads entry 0. None or a number
            // past 4 must stop here, before the array is read.
            if (tab < 1 || tab > 4) return Fail("an action on the weapons panel without a tab");
            // A click that cannot be made leaves the step as it is, and it is tried again at the
            // next look.
            if (ScreenClicks::ClickShown(Under(RootOf(action_.panel), UpgradeWeaponController::kTabPaths[tab - 1])))
                step_ = Step::Item;
            return;
        }
        case Step::Item:
            if (ShowItem()) step_ = Step::Press;
            return;
        case Step::Press:
            if (!ScreenClicks::Shown(ButtonPath(action_))) return Fail("no button " + ButtonPath(action_));
            if (ScreenClicks::ClickShown(ButtonPath(action_))) step_ = Step::Check;
            return;
        case Step::Check:
            if (SameHoldings(before_, SpendingPolicy::FromRecords()))
                return Fail("pressing " + ButtonPath(action_) + " spent nothing");
            engine::Log::Info("Built-in player: bought with " + ButtonPath(action_));
            result_.bought.push_back(action_);
            step_ = Step::Decide;
            wait_ = 1;
            return;
        case Step::Leave: {
            if (ScreenClicks::Shown(kMainPanel)) return Finish();
            const std::string back = ShownPanelBack();
            // presses_ carries on from the last purchase. After a failure at 13 it allows back
            // clicks at 14 to 24, eleven in all, so a panel that will not close cannot hold up the
            // end.
            if (back.empty() || ++presses_ > 2 * kPressesPerPurchase) return Finish();
            ScreenClicks::ClickShown(back);
            return;
        }
        case Step::Done:
            return;
    }
}

}  // namespace game
