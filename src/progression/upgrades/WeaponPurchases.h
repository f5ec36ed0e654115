#pragma once
// The weapons panel's rules, apart from its widgets: the list of a tab's weapons as the panel
// shows them, what the selected weapon offers (prices, which buttons), and the presses that pay.
// Every press is checked when it is made, against the player records and the static tables:
// a price of 0 is "not sold for that resource", a weapon not owned is neither upgraded nor
// refilled nor equipped, nothing goes past its top level, and a currency short at that moment
// refuses the press. A purchase pays and applies in one ProfileSaveBatch, so a crash keeps both
// or neither. Sounds, toasts and events are the screen's business.
#include <optional>
#include <string>
#include <vector>

#include "foundation/GameEnums.h"

namespace game {

// What a press did; the screen turns it into a toast and a sound.
enum class PurchaseResult {
    Done,
    NotEnoughCoins,
    NotEnoughGems,
    NotEnoughMedals,
    NotSold,       // the price for that resource is 0 (or the weapon has nothing of that kind to sell)
    NotOwned,      // upgrading, refilling, equipping or buying grenades for a weapon not owned
    AlreadyOwned,  // unlocking a weapon the player has
    AtTopLevel,
    FullAmmo,
    Unknown,  // the id is not a weapon of that tab
};

enum class Currency { Coin, Gem, Medal };

// One entry of the weapon list (rebuilt whenever the panel opens or refreshes).
struct CellViewWeaponData {
    int id = -1;
    std::string weaponName;
    std::string statsPath;  // "{0}" is the level
    int level = 0;          // 0 when not owned
    bool isNew = false;     // false when not owned
    bool isLock = true;     // not owned
    bool isEquipped = false;
    bool isSelected = false;
    bool isUpgrading = false;  // set by an upgrade: the cell plays its effect once
};

// The tab that lists weapon `id` (rifles and special guns by the gun table's flag); None when
// no table knows it.
WeaponTab TabOfWeapon(int id);
// The id equipped in the tab's slot: gunNormalId, gunSpecialId, grenadeId, meleeWeaponId.
int EquippedIdOf(WeaponTab tab);
// The tab's weapons in the tables' display order, with the player's levels and marks.
std::vector<CellViewWeaponData> BuildWeaponList(WeaponTab tab, int selectedId);
// The tab's badge: the player owns a weapon of the tab that is marked new.
bool TabHasNewWeapon(WeaponTab tab);

// What the panel shows for one weapon of a tab, read at the moment it is asked.
struct WeaponOffer {
    bool known = false;  // a weapon of this tab
    bool owned = false;
    int level = 1;     // the player's level clamped to 1 .. maxLevel (a locked weapon shows 1)
    int maxLevel = 1;  // the length of its upgrade prices
    bool equipped = false;
    // Unlock prices; each button is shown only when its price is above 0 and the weapon is not
    // owned (medals only on the gun tabs).
    int coinUnlock = 0, gemUnlock = 0, medalUnlock = 0;
    // Coins to the next level: owned and below the top only.
    std::optional<int> upgradePrice;
    // A special gun the player owns: rounds held (clamped 0 .. maxAmmo), its full load at its
    // level and the coins to fill it up.
    bool hasAmmo = false;
    int ammo = 0, maxAmmo = 0, refillPrice = 0;
    // A grenade the player owns: how many are held and the coins for one more.
    bool sellsGrenades = false;
    int quantity = 0, grenadePrice = 0;
    // The daily quests are another way to obtain it.
    bool dailyQuestWay = false;
};
WeaponOffer OfferOf(WeaponTab tab, int id);

PurchaseResult CheckUnlock(WeaponTab tab, int id, Currency currency);
// Pays the price and adds the weapon at level 1, equipped in its own slot at once.
PurchaseResult Unlock(WeaponTab tab, int id, Currency currency);

PurchaseResult CheckUpgrade(WeaponTab tab, int id);
// Pays the next level's coins and raises the weapon one level.
PurchaseResult Upgrade(WeaponTab tab, int id);

PurchaseResult CheckEquip(WeaponTab tab, int id);
// Sets the weapon's slot to it (a gun: the normal or the special slot by its own kind).
PurchaseResult Equip(WeaponTab tab, int id);

PurchaseResult CheckRefillAmmo(int gunId);
// Pays ammoPrice for each missing round and fills the special gun to its level's full load.
PurchaseResult RefillAmmo(int gunId);

PurchaseResult CheckBuyGrenade(int grenadeId);
// Pays pricePerUnit coins for one more grenade of a kind the player owns.
PurchaseResult BuyGrenade(int grenadeId);

}  // namespace game
