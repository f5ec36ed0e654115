#pragma once
// The weapons panel of the menu: four tabs (rifles, special guns, grenades, melee weapons) with
// their badges, the scrolling list of the tab's weapons, the selected weapon's name, level,
// statistics with grades and battle power, a frame where the live preview is drawn, and the
// buttons that unlock (coins, gems, medals), upgrade, equip, refill a special gun and buy a
// grenade. What a press may do and what it costs is decided by progression's WeaponPurchases at
// the moment of the press; the panel shows the result (toast, sound) and its new state.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

#include "foundation/GameEnums.h"
#include "frontend/upgrade/WeaponStatRows.h"
#include "gameplay/hud/HudScreen.h"
#include "progression/upgrades/WeaponPurchases.h"

namespace engine::ui {
class ScrollList;
class Widget;
}  // namespace engine::ui

namespace game {

class UpgradeWeaponController : public HudScreen {
public:
    // The screen's root on the menu's canvas; the paths below are inside it.
    static constexpr const char* kRoot = "UpgradeWeapon";
    // The tab buttons, by WeaponTab value - 1 (Rifle, Special, Grenade, MeleeWeapon).
    static constexpr const char* kTabPaths[4] = {"Tabs/Rifle", "Tabs/Special", "Tabs/Grenade", "Tabs/Melee"};
    static constexpr const char* kBackPath = "BtnBack";
    static constexpr const char* kListPath = "List";
    static constexpr const char* kPreviewPath = "Preview";
    static constexpr const char* kUnlockCoinPath = "Actions/BtnUnlockCoin";
    static constexpr const char* kUnlockGemPath = "Actions/BtnUnlockGem";
    static constexpr const char* kUnlockMedalPath = "Actions/BtnUnlockMedal";
    static constexpr const char* kUpgradePath = "Actions/BtnUpgrade";
    static constexpr const char* kEquipPath = "Actions/BtnEquip";
    static constexpr const char* kRefillPath = "Actions/BtnRefill";
    static constexpr const char* kBuyGrenadePath = "Actions/BtnBuyGrenade";
    // The list cell of a weapon (shown while it is in view: SelectFromCode scrolls it there).
    static std::string CellPath(int weaponId);
    // A path inside the screen as the canvas finds it: "UpgradeWeapon/" + path.
    static std::string CanvasPath(std::string_view path);

    // The statistics' values (the first row's turns to the top-level colour at the top level)
    // and the prices and counts that are enough.
    static constexpr engine::Color kColorStatsNormal{0.95f, 0.96f, 0.97f, 1};
    static constexpr engine::Color kColorStatsMax{0.95f, 0.79f, 0.3f, 1};
    static constexpr engine::Color kColorEnough = kColorStatsNormal;

    static constexpr int kStars = 10;                    // level stars per cell
    static constexpr double kUpgradeFlashSeconds = 0.5;  // an upgraded weapon's cell flashes this long
    static constexpr const char* kAmmoPattern = "{0}/{1}";

    // The toasts of a refused press.
    static constexpr const char* kNotEnoughCoinsGun = "Not enough coins";  // unlocking a gun or melee weapon
    static constexpr const char* kNotEnoughCoins = "not enough coins";
    static constexpr const char* kNotEnoughGems = "not enough gems";
    static constexpr const char* kNotEnoughMedals = "not enough medals";
    static constexpr const char* kMaxAmmo = "gun has max ammo";

    // Called whenever the shown weapon changes (opening, a tab switch, a selection, an unlock):
    // the preview scene shows that weapon.
    std::function<void(WeaponTab, int id)> onPreviewWeapon;
    // The Back button.
    std::function<void()> onBack;

    WeaponTab currentWeaponTab = WeaponTab::None;
    int SelectingGunId = -1;
    int SelectingGrenadeId = -1;
    int SelectingMeleeWeaponId = -1;
    std::vector<CellViewWeaponData> gunData, normalGunData, specialGunData, grenadeData, meleeWeaponData;
    // What the shown weapon offers, as last shown.
    WeaponOffer offer;
    WeaponStatsView stats;

    // Opens on the rifle tab with the equipped weapons selected.
    void Open();
    void Close();

    void OnSwitchTab(WeaponTab tab);
    void OnSelectWeaponCellView(const CellViewWeaponData& data);
    // Selects a weapon of the current tab as a tap on its cell would, and scrolls it into view.
    void SelectFromCode(int weaponId);
    void UnlockWeaponByCoin();
    void UnlockWeaponByGem();
    void UnlockWeaponByMedal();
    void UpgradeWeapon();
    void EquipWeapon();
    void BuyFullAmmo();
    void BuyGrenade();
    // While shown: the lists again from the records, the scroller, the weapon's information and
    // the tab badges.
    void Refresh();

    // The current tab's selection and list.
    int SelectedId() const;
    const std::vector<CellViewWeaponData>& currentWeaponData() const;

protected:
    void OnBind() override;

private:
    void BuildLists();
    std::vector<CellViewWeaponData>& ListOf(WeaponTab tab);
    int& SelectionOf(WeaponTab tab);
    void MarkSelection(WeaponTab tab);
    void ReloadScroller();
    void BindCell(engine::ui::Widget& cell, int index);
    void ShowInformation();
    void ShowStats();
    void UpdateTabBadges();
    void UpdateTabLooks();
    void Preview();
    // Toast and click for a refusal; true when the press went through.
    bool Answer(PurchaseResult result, const char* coinToast);
    void Unlock(Currency currency);

    engine::ui::ScrollList* list_ = nullptr;
    int upgradingId_ = -1;  // the cell that plays its upgrade effect at its next refresh
};

}  // namespace game
