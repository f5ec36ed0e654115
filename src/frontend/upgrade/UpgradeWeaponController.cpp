/*
 * Runs the weapon panel from cached lists, one per tab, and a selected id per weapon kind. A press
 * on a cell travels as an event to OnSelectWeaponCellView, which marks the selection and redraws;
 * a press on an action button calls a purchase function and hands its result to Answer. Purchases
 * that change what the cells show go through Refresh, which rebuilds the lists before drawing,
 * while ammo and grenade purchases redraw the information alone. ShowInformation fetches the offer
 * that ShowStats then reads. Most drawing follows currentWeaponTab, so it and the selection must
 * be set first.
 */
#include "frontend/upgrade/UpgradeWeaponController.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "frontend/menu/MenuHost.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameResourcesUtils.h"

namespace game {

namespace {

// Runs parallel to kTabPaths: index i names the same tab in both, and OnBind, UpdateTabBadges and
// UpdateTabLooks rely on that. Reordering one means reordering the other.
constexpr WeaponTab kWeaponTabs[4] = {WeaponTab::Rifle, WeaponTab::Special, WeaponTab::Grenade, WeaponTab::MeleeWeapon};

constexpr engine::Color kWeaponPanelWhite = UpgradeWeaponController::kColorEnough;
constexpr engine::Color kWeaponStatsNormal = UpgradeWeaponController::kColorStatsNormal;
constexpr engine::Color kWeaponStatsMax = UpgradeWeaponController::kColorStatsMax;
constexpr engine::Color kWeaponCellSelected{0.2f, 0.26f, 0.4f, 1};
constexpr engine::Color kWeaponCellUnselected{0.12f, 0.15f, 0.22f, 1};
constexpr engine::Color kWeaponCellLocked{0.07f, 0.08f, 0.11f, 1};
constexpr engine::Color kWeaponNameSelected{0.95f, 0.62f, 0.15f, 1};
constexpr engine::Color kWeaponNameUnselected = kWeaponPanelWhite;
constexpr engine::Color kWeaponNameLocked{0.49f, 0.52f, 0.59f, 1};
constexpr engine::Color kWeaponStar{1.0f, 0.84f, 0.2f, 1};
constexpr engine::Color kWeaponTabOn{0.95f, 0.62f, 0.15f, 1};
constexpr engine::Color kWeaponTabOff{0.17f, 0.2f, 0.28f, 1};
// The grade's tile, by WeaponStatsGrade value (C, B, A, S, SS).
constexpr engine::Color kWeaponGradeColors[5] = {{0.4f, 0.45f, 0.53f, 1},
                                                 {0.2f, 0.55f, 0.3f, 1},
                                                 {0.2f, 0.45f, 0.8f, 1},
                                                 {0.6f, 0.3f, 0.75f, 1},
                                                 {0.85f, 0.35f, 0.15f, 1}};
// Tints of the stand-in shapes, picked by weapon id.
constexpr engine::Color kWeaponShapeTints[5] = {{0.62f, 0.67f, 0.76f, 1},
                                                {0.78f, 0.64f, 0.38f, 1},
                                                {0.45f, 0.7f, 0.55f, 1},
                                                {0.75f, 0.5f, 0.5f, 1},
                                                {0.5f, 0.62f, 0.85f, 1}};

// Holding exactly the price counts as enough: a price of 300 is white with 300 held and in the
// not-enough colour with 299.
engine::Color WeaponPriceColor(int price, int held) {
    return held >= price ? kWeaponPanelWhite : StaticValue::colorNotEnoughMoney;
}

std::string WeaponUpper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// One part of the stand-in picture: size and offset from the shape's centre.
struct WeaponShapePart {
    float w, h, x, y;
};

// Body, barrel, grip and tip of each tab's silhouette.
std::array<WeaponShapePart, 4> WeaponSilhouetteOf(WeaponTab tab) {
    // The four entries must keep the order of the part names in BindCell. A width of 0 marks a
    // part that this silhouette does without, as the grenade's and the melee weapon's fourth, and
    // BindCell hides it.
    switch (tab) {
        case WeaponTab::Rifle:
            return {{{84, 22, -2, -6}, {52, 8, 66, -8}, {16, 30, -20, 16}, {30, 16, -56, -2}}};
        case WeaponTab::Special:
            return {{{92, 34, 0, -4}, {44, 16, 68, -6}, {18, 30, -18, 26}, {24, 18, 8, -30}}};
        case WeaponTab::Grenade:
            return {{{50, 54, 0, 6}, {22, 12, 0, -26}, {8, 26, 18, -26}, {0, 0, 0, 0}}};
        case WeaponTab::MeleeWeapon:
            return {{{100, 16, 18, 0}, {12, 40, -38, 0}, {40, 14, -64, 0}, {0, 0, 0, 0}}};
        case WeaponTab::None:
            break;
    }
    return {};
}

// Rifles and special guns share one image lookup. A null result makes BindCell draw the silhouette
// instead.
SpritePtr WeaponImageOf(WeaponTab tab, int id) {
    switch (tab) {
        case WeaponTab::Rifle:
        case WeaponTab::Special:
            return GameResourcesUtils::GetGunImage(id);
        case WeaponTab::Grenade:
            return GameResourcesUtils::GetGrenadeImage(id);
        case WeaponTab::MeleeWeapon:
            return GameResourcesUtils::GetMeleeWeaponImage(id);
        case WeaponTab::None:
            break;
    }
    return nullptr;
}

}  // namespace

// Must agree with the name BindCell gives the cell: weapon 12 is found at "List/Cell12".
std::string UpgradeWeaponController::CellPath(int weaponId) {
    return std::string(kListPath) + "/Cell" + std::to_string(weaponId);
}

std::string UpgradeWeaponController::CanvasPath(std::string_view path) {
    return std::string(kRoot) + "/" + std::string(path);
}

void UpgradeWeaponController::OnBind() {
    for (int i = 0; i < 4; ++i)
        if (auto* b = FindButton(kTabPaths[i])) b->onClick = [this, i] { OnSwitchTab(kWeaponTabs[i]); };
    if (auto* b = FindButton(kBackPath))
        b->onClick = [this] {
            if (onBack) onBack();
        };
    if (auto* b = FindButton(kUnlockCoinPath)) b->onClick = [this] { UnlockWeaponByCoin(); };
    if (auto* b = FindButton(kUnlockGemPath)) b->onClick = [this] { UnlockWeaponByGem(); };
    if (auto* b = FindButton(kUnlockMedalPath)) b->onClick = [this] { UnlockWeaponByMedal(); };
    if (auto* b = FindButton(kUpgradePath)) b->onClick = [this] { UpgradeWeapon(); };
    if (auto* b = FindButton(kEquipPath)) b->onClick = [this] { EquipWeapon(); };
    if (auto* b = FindButton(kRefillPath)) b->onClick = [this] { BuyFullAmmo(); };
    if (auto* b = FindButton(kBuyGrenadePath)) b->onClick = [this] { BuyGrenade(); };
    // list_ stays null when the widget is missing or is not a ScrollList, so its users test it
    // first. The information and the buttons work without it.
    list_ = dynamic_cast<engine::ui::ScrollList*>(Find(kListPath));
    if (list_ != nullptr) list_->SetBinder([this](engine::ui::Widget& cell, int index) { BindCell(cell, index); });

    // Both events are ignored while the panel is hidden. The second is also the way a cell press
    // gets back here: BindCell posts it and this listener makes the selection.
    EventDispatcher& bus = EventDispatcher::Instance();
    bus.RegisterListener<EventID::SwichTabUpgradeWeapon>(owner(), [this](WeaponTab tab) {
        if (IsShown()) OnSwitchTab(tab);
    });
    bus.RegisterListener<EventID::SelectWeaponCellView>(owner(), [this](const CellViewWeaponData& data) {
        if (IsShown()) OnSelectWeaponCellView(data);
    });
    Show(false);
}

void UpgradeWeaponController::Open() {
    // When Load fails, the selections, the lists and the visibility stay as they were.
    if (!Load()) return;
    SelectingGunId = EquippedIdOf(WeaponTab::Rifle);
    SelectingGrenadeId = EquippedIdOf(WeaponTab::Grenade);
    SelectingMeleeWeaponId = EquippedIdOf(WeaponTab::MeleeWeapon);
    // Drops any upgrade mark left from before, so that BuildLists below does not make a cell flash
    // on opening.
    upgradingId_ = -1;
    Show(true);
    // Needs the three selections set above, because each list is built with its kind's selected
    // id.
    BuildLists();
    currentWeaponTab = WeaponTab::None;
    // The same steps as a tab switch, without its click (the menu's button plays one).
    currentWeaponTab = WeaponTab::Rifle;
    int& selection = SelectionOf(currentWeaponTab);
    selection = EquippedIdOf(currentWeaponTab);
    // A negative id means no rifle to select, and the first in the list takes its place. The lists
    // were built before this choice, so MarkSelection has to follow to move the mark.
    if (selection < 0 && !normalGunData.empty()) selection = normalGunData.front().id;
    MarkSelection(currentWeaponTab);
    UpdateTabLooks();
    ReloadScroller();
    ShowInformation();
    UpdateTabBadges();
    Preview();
}

void UpgradeWeaponController::Close() {
    Show(false);
}

void UpgradeWeaponController::OnSwitchTab(WeaponTab tab) {
    // The click comes before the early return, so a press on the tab already open is still heard.
    MenuHost::Current().PlayClick();
    if (tab == currentWeaponTab || tab == WeaponTab::None) return;
    // This is a reference, so assigning it changes the member itself. Rifle and Special share
    // SelectingGunId: moving between them overwrites the other tab's choice, and each switch
    // starts again from the equipped weapon.
    int& selection = SelectionOf(tab);
    selection = EquippedIdOf(tab);
    // A slot with nothing in it (no special gun owned) shows the tab's first weapon.
    const std::vector<CellViewWeaponData>& list = ListOf(tab);
    // Tests membership in the list and not just a negative id, so an equipped id that the tab does
    // not list is replaced as well. With an empty list the id stays as it is.
    if (std::none_of(list.begin(), list.end(), [&](const auto& c) { return c.id == selection; }) && !list.empty())
        selection = list.front().id;
    // Has to change before the calls below: ReloadScroller, ShowInformation and Preview all find
    // their list and id through currentWeaponTab.
    currentWeaponTab = tab;
    MarkSelection(tab);
    if (tab == WeaponTab::Special && GameData::Instance().isShowingTutorial)
        EventDispatcher::Instance().PostEvent<EventID::SubStepSwitchSpecialTab>(nullptr);
    UpdateTabLooks();
    ReloadScroller();
    ShowInformation();
    Preview();
}

void UpgradeWeaponController::OnSelectWeaponCellView(const CellViewWeaponData& data) {
    MenuHost::Current().PlayClick();
    // A weapon of another tab gets the click but no selection, since the list and the selected id
    // used below belong to the current tab.
    if (TabOfWeapon(data.id) != currentWeaponTab) return;
    PlayerRecords& r = PlayerRecords::Instance();
    std::vector<CellViewWeaponData>& list = ListOf(currentWeaponTab);
    auto entry = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.id == data.id; });
    // The first look at an unlocked weapon ends its new mark. It is cleared in whichever records
    // hold the id and also in the cached entries, because the lists are not rebuilt here and would
    // go on showing it.
    if (entry != list.end() && !entry->isLock && entry->isNew) {
        if (r.playerGuns.count(data.id) != 0) r.playerGuns.SetNew(data.id, false);
        if (r.playerGrenades.count(data.id) != 0) r.playerGrenades.SetNew(data.id, false);
        if (r.playerMeleeWeapons.count(data.id) != 0) r.playerMeleeWeapons.SetNew(data.id, false);
        entry->isNew = false;
        for (auto& gun : gunData)
            if (gun.id == data.id) gun.isNew = false;
    }
    UpdateTabBadges();
    int& selection = SelectionOf(currentWeaponTab);
    // Picking the weapon already selected skips the preview call, but the cells and the
    // information are still redrawn.
    if (data.id != selection) {
        selection = data.id;
        MarkSelection(currentWeaponTab);
        Preview();
    }
    // Unlike ReloadScroller, this asks for no scrolling and leaves the upgrade marks alone.
    if (list_ != nullptr) list_->Reload();
    ShowInformation();
}

// An id that the current tab does not list is ignored, without a click. The iterator gives both
// the index to scroll to and the entry to select, and OnSelectWeaponCellView itself changes
// entries in place without rebuilding the list.
void UpgradeWeaponController::SelectFromCode(int weaponId) {
    const std::vector<CellViewWeaponData>& list = currentWeaponData();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.id == weaponId; });
    if (it == list.end()) return;
    if (list_ != nullptr) list_->ScrollIntoView(static_cast<int>(it - list.begin()));
    OnSelectWeaponCellView(*it);
}

// Lets each purchase method stop with a plain return. Done gives true and makes no sound, leaving
// sound and redraw to the caller; every other result is finished here with a click, a redraw and
// false. coinToast is used for a coin shortage alone.
bool UpgradeWeaponController::Answer(PurchaseResult result, const char* coinToast) {
    MenuHost& host = MenuHost::Current();
    switch (result) {
        case PurchaseResult::Done:
            return true;
        case PurchaseResult::NotEnoughCoins:
            host.Toast(coinToast);
            break;
        case PurchaseResult::NotEnoughGems:
            host.Toast(kNotEnoughGems);
            break;
        case PurchaseResult::NotEnoughMedals:
            host.Toast(kNotEnoughMedals);
            break;
        case PurchaseResult::FullAmmo:
            host.Toast(kMaxAmmo);
            break;
        // A press on a button the panel hides: refused without a word.
        case PurchaseResult::NotSold:
        case PurchaseResult::NotOwned:
        case PurchaseResult::AlreadyOwned:
        case PurchaseResult::AtTopLevel:
        case PurchaseResult::Unknown:
            break;
    }
    host.PlayClick();
    // Fetches the offer again, so after a refusal the buttons and prices match what the records
    // now allow.
    ShowInformation();
    return false;
}

void UpgradeWeaponController::Unlock(Currency currency) {
    const WeaponTab tab = currentWeaponTab;
    const char* coinToast = tab == WeaponTab::Grenade ? kNotEnoughCoins : kNotEnoughCoinsGun;
    // The ::game:: prefix is required: inside the class the plain name finds this member, which
    // hides the free function.
    if (!Answer(::game::Unlock(tab, SelectedId(), currency), coinToast)) return;
    MenuHost::Current().PlaySfx(StaticValue::SOUND_SFX_PURCHASE_SUCCESS, 0.0f);
    // Rebuilds the lists first, so the cell loses its lock, and then the preview is asked for
    // although the selected id has not changed.
    Refresh();
    Preview();
}

void UpgradeWeaponController::UnlockWeaponByCoin() {
    Unlock(Currency::Coin);
}
void UpgradeWeaponController::UnlockWeaponByGem() {
    Unlock(Currency::Gem);
}
void UpgradeWeaponController::UnlockWeaponByMedal() {
    Unlock(Currency::Medal);
}

void UpgradeWeaponController::UpgradeWeapon() {
    const int id = SelectedId();
    if (!Answer(::game::Upgrade(currentWeaponTab, id), kNotEnoughCoins)) return;
    // Must be set before Refresh. BuildLists turns it into the cell's isUpgrading, BindCell shows
    // the flash for that, and ReloadScroller then clears both.
    upgradingId_ = id;
    MenuHost::Current().PlaySfx(StaticValue::SOUND_SFX_UPGRADE_SUCCESS, 0.0f);
    if (GameData::Instance().isShowingTutorial && id == StaticValue::GUN_ID_UZI &&
        (currentWeaponTab == WeaponTab::Rifle)) {
        // Read after the purchase, so this is the level just reached: going from 1 to 2 posts the
        // first event, from 2 to 3 the second, and other levels post neither.
        const int level = PlayerRecords::Instance().playerGuns.GetLevel(id);
        if (level == 2) EventDispatcher::Instance().PostEvent<EventID::SubStepUpgradeUziTolevel2>(nullptr);
        if (level == 3) EventDispatcher::Instance().PostEvent<EventID::SubStepUpgradeUziTolevel3>(nullptr);
    }
    Refresh();
}

void UpgradeWeaponController::EquipWeapon() {
    if (!Answer(::game::Equip(currentWeaponTab, SelectedId()), kNotEnoughCoins)) return;
    MenuHost::Current().PlaySfx(StaticValue::SOUND_SFX_EQUIP_WEAPON, 0.0f);
    Refresh();
}

void UpgradeWeaponController::BuyFullAmmo() {
    // On another tab no purchase is tried. Passing NotSold to Answer gives the same click and
    // redraw as any other silent refusal.
    if (currentWeaponTab != WeaponTab::Special) {
        Answer(PurchaseResult::NotSold, kNotEnoughCoins);
        return;
    }
    if (!Answer(RefillAmmo(SelectedId()), kNotEnoughCoins)) return;
    MenuHost::Current().PlaySfx(StaticValue::SOUND_SFX_PURCHASE_SUCCESS, 0.0f);
    EventDispatcher::Instance().PostEvent<EventID::BuyAmmo>(nullptr);
    // The cells show no ammo, so the lists need no rebuilding and the information alone is
    // redrawn.
    ShowInformation();
}

void UpgradeWeaponController::BuyGrenade() {
    // Refused on other tabs in the same way as BuyFullAmmo, before SelectedId could pass a gun's
    // id as a grenade's.
    if (currentWeaponTab != WeaponTab::Grenade) {
        Answer(PurchaseResult::NotSold, kNotEnoughCoins);
        return;
    }
    if (!Answer(::game::BuyGrenade(SelectedId()), kNotEnoughCoins)) return;
    MenuHost::Current().PlaySfx(StaticValue::SOUND_SFX_PURCHASE_SUCCESS, 0.0f);
    EventDispatcher::Instance().PostEvent<EventID::BuyGrenade>(nullptr);
    ShowInformation();
}

void UpgradeWeaponController::Refresh() {
    // A hidden panel can skip this because Open builds the lists again.
    if (!IsShown()) return;
    BuildLists();
    ReloadScroller();
    ShowInformation();
    UpdateTabBadges();
}

int UpgradeWeaponController::SelectedId() const {
    switch (currentWeaponTab) {
        case WeaponTab::Rifle:
        case WeaponTab::Special:
            return SelectingGunId;
        case WeaponTab::Grenade:
            return SelectingGrenadeId;
        case WeaponTab::MeleeWeapon:
            return SelectingMeleeWeaponId;
        case WeaponTab::None:
            break;
    }
    // With no tab open the answer is -1, the same value the selection fields start with.
    return -1;
}

const std::vector<CellViewWeaponData>& UpgradeWeaponController::currentWeaponData() const {
    // The cast lets this const method share ListOf's switch. ListOf changes none of the object's
    // members, and the result goes out as const again.
    return const_cast<UpgradeWeaponController*>(this)->ListOf(currentWeaponTab);
}

std::vector<CellViewWeaponData>& UpgradeWeaponController::ListOf(WeaponTab tab) {
    switch (tab) {
        case WeaponTab::Rifle:
            return normalGunData;
        case WeaponTab::Special:
            return specialGunData;
        case WeaponTab::Grenade:
            return grenadeData;
        case WeaponTab::MeleeWeapon:
            return meleeWeaponData;
        case WeaponTab::None:
            break;
    }
    // The return type is a reference, so even None needs a vector that outlives the call. It is
    // shared between calls and emptied on each one, so entries added by an earlier caller do not
    // remain.
    static std::vector<CellViewWeaponData> none;
    none.clear();
    return none;
}

// Rifle, Special and also None end at the gun id, so the reference is valid for every tab value.
int& UpgradeWeaponController::SelectionOf(WeaponTab tab) {
    if (tab == WeaponTab::Grenade) return SelectingGrenadeId;
    if (tab == WeaponTab::MeleeWeapon) return SelectingMeleeWeaponId;
    return SelectingGunId;
}

void UpgradeWeaponController::BuildLists() {
    normalGunData = BuildWeaponList(WeaponTab::Rifle, SelectingGunId);
    specialGunData = BuildWeaponList(WeaponTab::Special, SelectingGunId);
    // gunData holds copies, the rifles first and then the special guns. A mark changed later in a
    // tab's list does not reach it, which is why MarkSelection and OnSelectWeaponCellView update
    // it separately.
    gunData = normalGunData;
    gunData.insert(gunData.end(), specialGunData.begin(), specialGunData.end());
    grenadeData = BuildWeaponList(WeaponTab::Grenade, SelectingGrenadeId);
    meleeWeaponData = BuildWeaponList(WeaponTab::MeleeWeapon, SelectingMeleeWeaponId);
    // While upgradingId_ is -1, no cell with an id of 0 or more is marked.
    for (auto* list : {&normalGunData, &specialGunData, &grenadeData, &meleeWeaponData})
        for (auto& cell : *list) cell.isUpgrading = cell.id == upgradingId_;
}

void UpgradeWeaponController::MarkSelection(WeaponTab tab) {
    // Both marks are written for every entry, true or false, so the former selection loses its
    // mark in the same pass.
    const int selection = SelectionOf(tab);
    for (auto& cell : ListOf(tab)) cell.isSelected = cell.id == selection;
    if (tab == WeaponTab::Rifle || tab == WeaponTab::Special)
        for (auto& cell : gunData) cell.isSelected = cell.id == selection;
}

void UpgradeWeaponController::ReloadScroller() {
    if (list_ == nullptr) return;
    const std::vector<CellViewWeaponData>& list = currentWeaponData();
    // The count must be given before the reload, since the list may have grown or shrunk, or
    // belong to another tab than the one last shown.
    list_->SetDataCount(static_cast<int>(list.size()));
    list_->Reload();
    const int selection = SelectedId();
    // Scrolls to the selected weapon's row. If the id is not in the list, as with an empty one, no
    // scroll is asked for.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].id == selection) list_->ScrollIntoView(static_cast<int>(i));
    list_->Refresh();
    // The marks are cleared after the reload, scroll and refresh, so a cell bound during those
    // calls still sees isUpgrading. Clearing them earlier would lose the flash, and keeping them
    // would repeat it whenever the cell is bound again.
    upgradingId_ = -1;
    for (auto* kind : {&normalGunData, &specialGunData, &grenadeData, &meleeWeaponData})
        for (auto& cell : *kind) cell.isUpgrading = false;
}

void UpgradeWeaponController::BindCell(engine::ui::Widget& cell, int index) {
    std::vector<CellViewWeaponData>& list = ListOf(currentWeaponTab);
    // The index comes from the scroll list, so it is checked against the current tab's list, whose
    // length changes with the tab.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
    CellViewWeaponData& data = list[static_cast<size_t>(index)];
    // Naming the cell after the weapon and not after its row lets CellPath find it. A cell bound
    // to another weapon is renamed, and everything shown below is set again.
    cell.SetName("Cell" + std::to_string(data.id));
    const int id = data.id;
    if (auto* button = dynamic_cast<engine::ui::Button*>(&cell)) {
        // Selected wins over locked: a locked weapon that is selected gets the selected colour,
        // here and for its name.
        button->color = data.isSelected ? kWeaponCellSelected : data.isLock ? kWeaponCellLocked : kWeaponCellUnselected;
        // Captures the id and not the entry, because BuildLists replaces the entries and a
        // reference kept from this binding would dangle. The press looks the id up again and does
        // nothing if the current tab no longer lists it.
        button->onClick = [this, id, &cell] {
            const std::vector<CellViewWeaponData>& shown = currentWeaponData();
            auto it = std::find_if(shown.begin(), shown.end(), [id](const auto& c) { return c.id == id; });
            if (it == shown.end()) return;
            if (engine::ui::Widget* mark = cell.Find("New")) mark->SetActive(false);
            // Selection happens through the listener set in OnBind, not by a direct call, so other
            // listeners of the event can hear the press too.
            EventDispatcher::Instance().PostEvent<EventID::SelectWeaponCellView>(owner(), *it);
            if (GameData::Instance().isShowingTutorial) {
                if (id == StaticValue::GUN_ID_UZI)
                    EventDispatcher::Instance().PostEvent<EventID::SubStepSelectUzi>(nullptr);
                if (id == StaticValue::GUN_ID_KAME_POWER)
                    EventDispatcher::Instance().PostEvent<EventID::SubStepSelectKame>(nullptr);
            }
        };
    }
    if (auto* name = cell.Find<engine::ui::Text>("Name")) {
        name->SetText(data.weaponName);
        name->color = data.isSelected ? kWeaponNameSelected : data.isLock ? kWeaponNameLocked : kWeaponNameUnselected;
    }
    for (int i = 0; i < kStars; ++i)
        if (engine::ui::Widget* star = cell.Find("Stars/Star" + std::to_string(i + 1))) {
            // Level 3 lights Star1 to Star3. A level above kStars lights all ten and no more.
            star->SetActive(i < data.level);
            star->color = kWeaponStar;
        }
    if (engine::ui::Widget* w = cell.Find("Equipped")) w->SetActive(data.isEquipped);
    if (engine::ui::Widget* w = cell.Find("Locked")) w->SetActive(data.isLock);
    if (engine::ui::Widget* w = cell.Find("New")) w->SetActive(data.isNew);
    if (engine::ui::Widget* w = cell.Find("Selected")) w->SetActive(data.isSelected);

    // The weapon's picture when there is one, else its kind's silhouette.
    SpritePtr sprite = WeaponImageOf(currentWeaponTab, id);
    auto* picture = cell.Find<engine::ui::Image>("Shape/Picture");
    if (picture != nullptr) {
        // The picture is switched off without a sprite, so a reused cell does not keep showing the
        // previous weapon's image.
        picture->SetActive(sprite != nullptr);
        if (sprite) picture->SetSprite(sprite->resourcePath);
    }
    const std::array<WeaponShapePart, 4> parts = WeaponSilhouetteOf(currentWeaponTab);
    const char* names[4] = {"Body", "Barrel", "Grip", "Tip"};
    // Locked weapons share one grey. For the others the remainder picks the tint, and abs keeps
    // the index from going negative: ids 7 and -7 both give 2.
    const engine::Color tint =
        data.isLock ? engine::Color{0.3f, 0.33f, 0.4f, 1} : kWeaponShapeTints[static_cast<size_t>(std::abs(id) % 5)];
    for (size_t i = 0; i < parts.size(); ++i)
        if (engine::ui::Widget* part = cell.Find(std::string("Shape/") + names[i])) {
            // Silhouette parts appear when there is no sprite, and then only those with a width;
            // the sizes and places are set either way.
            part->SetActive(sprite == nullptr && parts[i].w > 0);
            part->sizeDelta = {parts[i].w, parts[i].h};
            part->anchoredPosition = {parts[i].x, parts[i].y};
            // The body keeps the full tint and the other parts take 70 percent of it: a channel of
            // 0.5 becomes 0.35.
            part->color = i == 0 ? tint : engine::Color{tint.r * 0.7f, tint.g * 0.7f, tint.b * 0.7f, 1};
        }
    // An upgraded weapon's cell flashes once (the reload that shows it spends the mark).
    engine::ui::Widget* flash = cell.Find("Flash");
    // Set on every binding, so a cell that flashed for one weapon is dark again when bound without
    // the mark.
    if (flash != nullptr) flash->SetActive(data.isUpgrading);
    if (data.isUpgrading) {
        // The delayed step is scheduled when the owner exists and is active in the hierarchy. It
        // finds the cell again by weapon id, since half a second later this widget may show
        // another weapon; if no such cell is found, nothing happens.
        if (flash != nullptr && owner() != nullptr && owner()->gameObject()->activeInHierarchy())
            owner()->Invoke("UpgradeWeaponFlash", kUpgradeFlashSeconds, [this, id] {
                if (engine::ui::Widget* w = Find(CellPath(id) + "/Flash")) w->SetActive(false);
            });
    }
}

void UpgradeWeaponController::ShowInformation() {
    const WeaponTab tab = currentWeaponTab;
    const int id = SelectedId();
    // Must come first: the buttons, prices and texts below and the rows in ShowStats are all taken
    // from this one offer.
    offer = OfferOf(tab, id);
    const std::vector<CellViewWeaponData>& list = currentWeaponData();
    auto entry = std::find_if(list.begin(), list.end(), [id](const auto& c) { return c.id == id; });
    // An id missing from the current list leaves the name blank instead of keeping the previous
    // weapon's.
    SetText("WeaponName", entry != list.end() ? WeaponUpper(entry->weaponName) : std::string());
    SetText("Level", offer.owned ? engine::Format("LEVEL {0}/{1}", {offer.level, offer.maxLevel}) : "LOCKED");
    SetActive("DailyQuest", offer.known && !offer.owned && offer.dailyQuestWay);

    const PlayerResourcesData& res = PlayerRecords::Instance().playerResources;
    // Shows or hides one button and fills in its price. For a hidden button it returns early,
    // leaving the old text in place unseen. The amount is coloured against what is held of that
    // button's own currency.
    auto price = [this](const char* path, bool shown, int amount, int held) {
        SetActive(path, shown);
        if (!shown) return;
        const std::string text = std::string(path) + "/Price";
        SetText(text, engine::TextN0(amount));
        if (auto* t = FindText(text)) t->color = WeaponPriceColor(amount, held);
    };
    // An unlock button needs a weapon that is known and not owned, and a price above 0 in its
    // currency. A weapon priced in gems alone therefore shows a single unlock button.
    const bool locked = offer.known && !offer.owned;
    price(kUnlockCoinPath, locked && offer.coinUnlock > 0, offer.coinUnlock, res.coin);
    price(kUnlockGemPath, locked && offer.gemUnlock > 0, offer.gemUnlock, res.gem);
    price(kUnlockMedalPath, locked && offer.medalUnlock > 0, offer.medalUnlock, res.medal);
    // The unlock buttons shown take the places from the first one on.
    const engine::Vector2 places[3] = {{0, 72}, {280, 72}, {0, 204}};
    size_t place = 0;
    // Has to follow the three price calls above, which decide what is active. With coins hidden
    // and gems and medals shown, gems take {0, 72} and medals {280, 72}; place moves on for
    // visible buttons alone.
    for (const char* path : {kUnlockCoinPath, kUnlockGemPath, kUnlockMedalPath})
        if (engine::ui::Widget* w = Find(path); w != nullptr && w->activeSelf()) w->anchoredPosition = places[place++];
    price(kUpgradePath, offer.owned && offer.upgradePrice.has_value(), offer.upgradePrice.value_or(0), res.coin);
    // For an owned weapon exactly one of the button and the note is shown; for a locked one,
    // neither.
    SetActive(kEquipPath, offer.owned && !offer.equipped);
    SetActive("Actions/EquippedNote", offer.owned && offer.equipped);

    SetActive("Actions/Ammo", offer.hasAmmo);
    price(kRefillPath, offer.hasAmmo, offer.refillPrice, res.coin);
    if (offer.hasAmmo) {
        SetText("Actions/Ammo/Value", engine::Format(kAmmoPattern, {offer.ammo, offer.maxAmmo}));
        // Above a tenth of the maximum counts as plenty: 20 of 100 is white, 5 of 100 is not. The
        // maximum is tested first to avoid dividing by zero, and the casts matter because
        // whole-number division would give 0 for anything below full.
        const bool plenty =
            offer.maxAmmo > 0 && static_cast<float>(offer.ammo) / static_cast<float>(offer.maxAmmo) > 0.1f;
        if (auto* t = FindText("Actions/Ammo/Value"))
            t->color = plenty ? kWeaponPanelWhite : StaticValue::colorNotEnoughMoney;
    }
    SetActive("Actions/Quantity", offer.sellsGrenades);
    price(kBuyGrenadePath, offer.sellsGrenades, offer.grenadePrice, res.coin);
    if (offer.sellsGrenades) {
        SetText("Actions/Quantity/Value", engine::TextN0(offer.quantity));
        // Having no grenades left is shown in the same warning colour as a price that is too high.
        if (auto* t = FindText("Actions/Quantity/Value"))
            t->color = offer.quantity > 0 ? kWeaponPanelWhite : StaticValue::colorNotEnoughMoney;
    }
    ShowStats();
}

void UpgradeWeaponController::ShowStats() {
    // Relies on the offer that ShowInformation has just stored for the levels. An unknown weapon
    // gets a default view, so the previous weapon's figures do not stay.
    stats =
        offer.known ? StatsOfWeapon(currentWeaponTab, SelectedId(), offer.level, offer.maxLevel) : WeaponStatsView{};
    for (size_t i = 0; i < stats.rows.size(); ++i) {
        const WeaponStatRow& row = stats.rows[i];
        // Widget names count from 1, so rows[0] fills "Stats/Row1".
        const std::string path = "Stats/Row" + std::to_string(i + 1);
        SetActive(path, row.shown);
        // A hidden row keeps its old texts; they are filled again before it is next shown.
        if (!row.shown) continue;
        SetText(path + "/Name", row.name);
        SetText(path + "/Value", row.value);
        if (auto* t = FindText(path + "/Value"))
            t->color = i == 0 && stats.atTopLevel ? kWeaponStatsMax : kWeaponStatsNormal;
        SetActive(path + "/Marker", row.hasSecond);
        SetText(path + "/Second", row.second);
        // The grade is used directly as an index, so its value must stay within the five colours
        // of kWeaponGradeColors. A further grade would need a further colour there.
        if (auto* grade = Find(path + "/Grade")) grade->color = kWeaponGradeColors[static_cast<size_t>(row.grade)];
        SetText(path + "/Grade/Letter", GradeLetter(row.grade));
    }
    SetText("Power/Value", engine::TextN0(stats.battlePower));
}

void UpgradeWeaponController::UpdateTabBadges() {
    // Goes through all four tabs, not just the open one, because a new weapon may be waiting in
    // any of them.
    for (int i = 0; i < 4; ++i) SetActive(std::string(kTabPaths[i]) + "/Noti", TabHasNewWeapon(kWeaponTabs[i]));
}

void UpgradeWeaponController::UpdateTabLooks() {
    for (int i = 0; i < 4; ++i) {
        // Compares with currentWeaponTab, so callers set the tab before calling this. Exactly one
        // button is lit, or none while the tab is None.
        const bool on = kWeaponTabs[i] == currentWeaponTab;
        if (auto* b = FindButton(kTabPaths[i])) b->color = on ? kWeaponTabOn : kWeaponTabOff;
        if (auto* label = FindText(std::string(kTabPaths[i]) + "/Label")) {
            label->color = on ? engine::Color{0.08f, 0.09f, 0.12f, 1} : kWeaponPanelWhite;
            label->outlineWidth = on ? 0.0f : 2.0f;
        }
    }
}

void UpgradeWeaponController::Preview() {
    // The callback is optional: until the menu sets it, selecting a weapon works without a
    // preview.
    if (onPreviewWeapon) onPreviewWeapon(currentWeaponTab, SelectedId());
}

}  // namespace game
