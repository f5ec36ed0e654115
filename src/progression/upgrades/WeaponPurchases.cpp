/*
 * Turns a weapon id into prices and permissions, and carries out the presses that spend on it. An
 * id is looked up in the static tables, reduced to one common set of facts, and combined with the
 * player's record to give a price or a refusal. The presses that pay run their own check first,
 * then open a save batch, take the currency and change the weapon record. Balances, levels and
 * ammo live in PlayerRecords and the equipped ids in the user profile; nothing is cached here, so
 * each call sees the state of that moment.
 */
#include "progression/upgrades/WeaponPurchases.h"

#include <algorithm>
#include <limits>

#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerRecords.h"
#include "profile/records/StaticLookup.h"
#include "profile/static/GameData.h"

namespace game {

namespace {

// The static facts of one weapon that the rules need, whatever its kind.
struct WeaponFacts {
    WeaponTab tab = WeaponTab::None;
    // The pointers borrow from the static table's entry instead of copying it, so a WeaponFacts is
    // for immediate use and must not outlive the tables. WeaponFactsOf sets all four before it
    // returns a value, which is why callers dereference them without a test.
    const std::string* name = nullptr;
    const std::string* statsPath = nullptr;
    int coinUnlock = 0, gemUnlock = 0, medalUnlock = 0;
    const std::vector<int>* upgradeInfo = nullptr;
    const std::vector<WayToObtain>* otherWays = nullptr;
    int ammoPrice = 0;     // special guns
    int pricePerUnit = 0;  // grenades
};

// Tries guns, then grenades, then melee weapons, and the first table that knows the id decides its
// kind. nullopt means no table has it.
std::optional<WeaponFacts> WeaponFactsOf(int id) {
    WeaponFacts f;
    if (const StaticGunData* g = static_lookup::FindGun(id)) {
        // The values are assigned by position, so their order must follow the members of
        // WeaponFacts; a member added in the middle of the struct shifts all three of these lists.
        // The last 0 is pricePerUnit, which a gun does not have.
        f = {g->isSpecialGun ? WeaponTab::Special : WeaponTab::Rifle,
             &g->gunName,
             &g->statsPath,
             g->coinUnlock,
             g->gemUnlock,
             g->medalUnlock,
             &g->upgradeInfo,
             &g->otherWayObtain,
             g->ammoPrice,
             0};
        return f;
    }
    if (const StaticGrenadeData* g = static_lookup::FindGrenade(id)) {
        // Here the 0 before pricePerUnit stands in the place of ammoPrice.
        f = {WeaponTab::Grenade, &g->grenadeName,    &g->statsPath,
             g->coinUnlock,      g->gemUnlock,       g->medalUnlock,
             &g->upgradeInfo,    &g->otherWayObtain, 0,
             g->pricePerUnit};
        return f;
    }
    if (const StaticMeleeWeaponData* m = static_lookup::FindMeleeWeapon(id)) {
        f = {WeaponTab::MeleeWeapon,
             &m->weaponName,
             &m->statsPath,
             m->coinUnlock,
             m->gemUnlock,
             m->medalUnlock,
             &m->upgradeInfo,
             &m->otherWayObtain,
             0,
             0};
        return f;
    }
    return std::nullopt;
}

// The facts of `id` when it is a weapon of `tab`.
std::optional<WeaponFacts> WeaponFactsOn(WeaponTab tab, int id) {
    std::optional<WeaponFacts> f = WeaponFactsOf(id);
    // A real weapon asked for on the wrong tab counts as no weapon: a rifle's id on the Special
    // tab gives nullopt, and the public calls then answer Unknown.
    if (!f || f->tab != tab) return std::nullopt;
    return f;
}

// The player's level of an owned weapon; nullopt when not owned.
std::optional<int> WeaponOwnedLevel(WeaponTab tab, int id) {
    // Rifles and special guns share one record, so this cannot tell a wrong gun tab from a right
    // one; callers settle the tab first. The level comes back as stored, without clamping.
    PlayerRecords& r = PlayerRecords::Instance();
    switch (tab) {
        case WeaponTab::Rifle:
        case WeaponTab::Special:
            if (auto it = r.playerGuns.find(id); it != r.playerGuns.end()) return it->second.level;
            return std::nullopt;
        case WeaponTab::Grenade:
            if (auto it = r.playerGrenades.find(id); it != r.playerGrenades.end()) return it->second.level;
            return std::nullopt;
        case WeaponTab::MeleeWeapon:
            if (auto it = r.playerMeleeWeapons.find(id); it != r.playerMeleeWeapons.end()) return it->second.level;
            return std::nullopt;
        case WeaponTab::None:
            break;
    }
    return std::nullopt;
}

// False covers two cases, a weapon not owned and one owned but no longer marked new.
bool WeaponOwnedAndNew(WeaponTab tab, int id) {
    PlayerRecords& r = PlayerRecords::Instance();
    switch (tab) {
        case WeaponTab::Rifle:
        case WeaponTab::Special:
            if (auto it = r.playerGuns.find(id); it != r.playerGuns.end()) return it->second.isNew;
            return false;
        case WeaponTab::Grenade:
            if (auto it = r.playerGrenades.find(id); it != r.playerGrenades.end()) return it->second.isNew;
            return false;
        case WeaponTab::MeleeWeapon:
            if (auto it = r.playerMeleeWeapons.find(id); it != r.playerMeleeWeapons.end()) return it->second.isNew;
            return false;
        case WeaponTab::None:
            break;
    }
    return false;
}

// Brings a stored level into the range the tables can answer for: with a top level of 5, a stored
// 0 gives 1 and a stored 7 gives 5. std::clamp requires the top level to be at least 1.
int WeaponShownLevel(int level, const std::vector<int>& upgradeInfo) {
    return std::clamp(level, 1, static_lookup::MaxLevel(upgradeInfo));
}

// A special gun's full load at a level: its statistics' `_ammo` there (0 when they are missing).
int SpecialGunFullLoad(int gunId, int level) {
    const auto& table = GameData::Instance().staticGunData;
    if (!table) return 0;
    auto stats = table->GetBaseStats(gunId, level);
    // A negative count in the statistics becomes 0, so callers can use the result as the upper
    // bound of a clamp from 0.
    return stats ? std::max(0, stats->Ammo()) : 0;
}

// The balance as it stands now. A value outside the enumerators counts as 0 held.
int CurrencyHeldForWeapon(Currency currency) {
    const PlayerResourcesData& res = PlayerRecords::Instance().playerResources;
    switch (currency) {
        case Currency::Coin:
            return res.coin;
        case Currency::Gem:
            return res.gem;
        case Currency::Medal:
            return res.medal;
    }
    return 0;
}

// The refusal that names the missing currency; WeaponAffordable returns it when the balance is
// below the price.
PurchaseResult WeaponShortOf(Currency currency) {
    switch (currency) {
        case Currency::Coin:
            return PurchaseResult::NotEnoughCoins;
        case Currency::Gem:
            return PurchaseResult::NotEnoughGems;
        case Currency::Medal:
            return PurchaseResult::NotEnoughMedals;
    }
    return PurchaseResult::NotSold;
}

// Takes the price without looking at the balance, so the caller must have had Done from the
// matching check first.
void PayForWeapon(Currency currency, int price) {
    PlayerResourcesData& res = PlayerRecords::Instance().playerResources;
    switch (currency) {
        case Currency::Coin:
            res.ConsumeCoin(price);
            break;
        case Currency::Gem:
            res.ConsumeGem(price);
            break;
        case Currency::Medal:
            res.ConsumeMedal(price);
            break;
    }
}

// The table's price as it is, which may be 0 or less; WeaponAffordable refuses such a price and
// OfferOf shows it as 0.
int WeaponUnlockPrice(const WeaponFacts& f, Currency currency) {
    switch (currency) {
        case Currency::Coin:
            return f.coinUnlock;
        case Currency::Gem:
            return f.gemUnlock;
        case Currency::Medal:
            // Medals buy guns only.
            return f.tab == WeaponTab::Rifle || f.tab == WeaponTab::Special ? f.medalUnlock : 0;
    }
    return 0;
}

// The price is checked against what is held now; 0 or less is not a price.
PurchaseResult WeaponAffordable(Currency currency, int price) {
    // This test must precede the balance test: any balance of 0 or more covers a price of 0, and
    // the weapon would be given away.
    if (price <= 0) return PurchaseResult::NotSold;
    // Holding exactly the price is enough: 100 held against a price of 100 is Done, 99 is a
    // shortage.
    return CurrencyHeldForWeapon(currency) >= price ? PurchaseResult::Done : WeaponShortOf(currency);
}

// The price of the next level, or the reason there is none.
PurchaseResult WeaponNextLevelPrice(WeaponTab tab, int id, int& price) {
    // `price` is written on Done alone; on a refusal it keeps what the caller put in.
    std::optional<WeaponFacts> f = WeaponFactsOn(tab, id);
    if (!f) return PurchaseResult::Unknown;
    std::optional<int> level = WeaponOwnedLevel(tab, id);
    if (!level) return PurchaseResult::NotOwned;
    const std::vector<int>& prices = *f->upgradeInfo;
    // Besides refusing the top level, this keeps the index below from running past the end of the
    // prices.
    if (*level >= static_lookup::MaxLevel(prices)) return PurchaseResult::AtTopLevel;
    // Levels count from 1 and the vector from 0, so the entry at the current level is the price of
    // the next one. With prices {0, 100, 250} and a top level of 3, level 1 pays prices[1] = 100
    // and level 2 pays prices[2] = 250. A stored level of 0 is priced as level 1.
    price = prices[static_cast<size_t>(WeaponShownLevel(*level, prices))];
    return PurchaseResult::Done;
}

// Rounds to fill and their coins; the reason when the gun cannot be refilled.
PurchaseResult SpecialGunRefillCost(int gunId, int& full, int& price) {
    const StaticGunData* gun = static_lookup::FindGun(gunId);
    if (gun == nullptr || !gun->isSpecialGun) return PurchaseResult::Unknown;
    auto owned = PlayerRecords::Instance().playerGuns.find(gunId);
    if (owned == PlayerRecords::Instance().playerGuns.end()) return PurchaseResult::NotOwned;
    // `full` is already set when the gun turns out to need no rounds, whereas `price` is set on
    // Done alone.
    full = SpecialGunFullLoad(gunId, WeaponShownLevel(owned->second.level, gun->upgradeInfo));
    const int held = std::clamp(owned->second.ammo, 0, full);
    // Missing statistics give a full load of 0, so held is 0 as well and the answer is FullAmmo:
    // nothing is charged for an empty refill.
    if (held >= full) return PurchaseResult::FullAmmo;
    // The product is taken in 64 bits and then capped at the largest int, so a high price cannot
    // overflow into a negative cost. At 3 coins a round, a gun holding 20 of 50 costs 3 * 30 = 90.
    const long long cost = static_cast<long long>(gun->ammoPrice) * (full - held);
    price = static_cast<int>(std::min<long long>(cost, std::numeric_limits<int>::max()));
    return PurchaseResult::Done;
}

// Writes the slot without asking whether the weapon is owned or belongs to the tab; Unlock and
// Equip establish both beforehand.
void SetWeaponEquipped(WeaponTab tab, int id) {
    UserProfile& p = ProfileManager::userProfile();
    switch (tab) {
        case WeaponTab::Rifle:
            p.gunNormalId.Set(id);
            break;
        case WeaponTab::Special:
            p.gunSpecialId.Set(id);
            break;
        case WeaponTab::Grenade:
            p.grenadeId.Set(id);
            break;
        case WeaponTab::MeleeWeapon:
            p.meleeWeaponId.Set(id);
            break;
        case WeaponTab::None:
            break;
    }
}

}  // namespace

// Ownership plays no part here, the static tables alone decide.
WeaponTab TabOfWeapon(int id) {
    std::optional<WeaponFacts> f = WeaponFactsOf(id);
    return f ? f->tab : WeaponTab::None;
}

int EquippedIdOf(WeaponTab tab) {
    // The profile cannot be read before it is ready. The -1 also answers for the None tab.
    if (!ProfileManager::IsReady()) return -1;
    const UserProfile& p = ProfileManager::userProfile();
    switch (tab) {
        case WeaponTab::Rifle:
            return p.gunNormalId;
        case WeaponTab::Special:
            return p.gunSpecialId;
        case WeaponTab::Grenade:
            return p.grenadeId;
        case WeaponTab::MeleeWeapon:
            return p.meleeWeaponId;
        case WeaponTab::None:
            break;
    }
    return -1;
}

// Collects the tab's ids first, then fills one cell for each from the static facts and the
// player's records. The None tab or a missing table gives an empty list.
std::vector<CellViewWeaponData> BuildWeaponList(WeaponTab tab, int selectedId) {
    std::vector<int> ids;
    const GameData& data = GameData::Instance();
    // One table holds both gun kinds, so the special flag must equal "this is the Special tab" for
    // a gun to be listed.
    if ((tab == WeaponTab::Rifle || tab == WeaponTab::Special) && data.staticGunData)
        for (const auto& [id, gun] : *data.staticGunData)
            if (gun.isSpecialGun == (tab == WeaponTab::Special)) ids.push_back(id);
    if (tab == WeaponTab::Grenade && data.staticGrenadeData)
        for (const auto& entry : *data.staticGrenadeData) ids.push_back(entry.first);
    if (tab == WeaponTab::MeleeWeapon && data.staticMeleeWeaponData)
        for (const auto& entry : *data.staticMeleeWeaponData) ids.push_back(entry.first);

    const int equipped = EquippedIdOf(tab);
    std::vector<CellViewWeaponData> list;
    for (int id : ids) {
        std::optional<WeaponFacts> f = WeaponFactsOf(id);
        if (!f) continue;
        CellViewWeaponData cell;
        cell.id = id;
        cell.weaponName = *f->name;
        cell.statsPath = *f->statsPath;
        std::optional<int> level = WeaponOwnedLevel(tab, id);
        // Having a level is what owning means here, so the lock and the level come from the same
        // lookup and cannot disagree.
        cell.isLock = !level.has_value();
        cell.level = level.value_or(0);
        cell.isNew = WeaponOwnedAndNew(tab, id);
        cell.isEquipped = id == equipped;
        cell.isSelected = id == selectedId;
        list.push_back(std::move(cell));
    }
    return list;
}

// The gun record mixes rifles and special guns, so each entry marked new is also matched to its
// tab; without that a new rifle would light the Special badge too. The mark is tested first, which
// spares the table lookup for the rest.
bool TabHasNewWeapon(WeaponTab tab) {
    PlayerRecords& r = PlayerRecords::Instance();
    auto anyNew = [tab](const auto& record) {
        return std::any_of(record.begin(), record.end(),
                           [tab](const auto& entry) { return entry.second.isNew && TabOfWeapon(entry.first) == tab; });
    };
    switch (tab) {
        case WeaponTab::Rifle:
        case WeaponTab::Special:
            return anyNew(r.playerGuns);
        case WeaponTab::Grenade:
            return anyNew(r.playerGrenades);
        case WeaponTab::MeleeWeapon:
            return anyNew(r.playerMeleeWeapons);
        case WeaponTab::None:
            break;
    }
    return false;
}

WeaponOffer OfferOf(WeaponTab tab, int id) {
    WeaponOffer offer;
    std::optional<WeaponFacts> f = WeaponFactsOn(tab, id);
    // An id that is not of this tab returns the defaults, with `known` false.
    if (!f) return offer;
    offer.known = true;
    offer.maxLevel = static_lookup::MaxLevel(*f->upgradeInfo);
    std::optional<int> level = WeaponOwnedLevel(tab, id);
    offer.owned = level.has_value();
    offer.level = WeaponShownLevel(level.value_or(1), *f->upgradeInfo);
    offer.dailyQuestWay =
        std::find(f->otherWays->begin(), f->otherWays->end(), WayToObtain::DailyQuest) != f->otherWays->end();
    if (!offer.owned) {
        // A negative price in the table is shown as 0, the value that hides the button.
        offer.coinUnlock = std::max(0, WeaponUnlockPrice(*f, Currency::Coin));
        offer.gemUnlock = std::max(0, WeaponUnlockPrice(*f, Currency::Gem));
        offer.medalUnlock = std::max(0, WeaponUnlockPrice(*f, Currency::Medal));
        // A locked weapon stops here: equipped, upgrade, ammo and grenade fields keep their
        // defaults.
        return offer;
    }
    // A gun counts as equipped when either gun slot holds it, while grenades and melee weapons are
    // compared with their own slot.
    const bool isGun = tab == WeaponTab::Rifle || tab == WeaponTab::Special;
    offer.equipped = isGun ? id == EquippedIdOf(WeaponTab::Rifle) || id == EquippedIdOf(WeaponTab::Special)
                           : id == EquippedIdOf(tab);
    int price = 0;
    // At the top level there is no next price, and upgradePrice stays empty instead of becoming 0.
    if (WeaponNextLevelPrice(tab, id, price) == PurchaseResult::Done) offer.upgradePrice = price;
    if (tab == WeaponTab::Special) {
        offer.hasAmmo = true;
        offer.maxAmmo = SpecialGunFullLoad(id, offer.level);
        offer.ammo = std::clamp(PlayerRecords::Instance().playerGuns.GetGunAmmo(id), 0, offer.maxAmmo);
        // A full gun leaves refillPrice at 0.
        int full = 0, refill = 0;
        if (SpecialGunRefillCost(id, full, refill) == PurchaseResult::Done) offer.refillPrice = refill;
    }
    if (tab == WeaponTab::Grenade) {
        offer.sellsGrenades = true;
        // at() throws for an absent key on a standard map; this line is reached for an owned
        // grenade, whose record is known to exist.
        offer.quantity = PlayerRecords::Instance().playerGrenades.at(id).quantity;
        offer.grenadePrice = f->pricePerUnit;
    }
    return offer;
}

// The reasons are tried in order: wrong id, already owned, not sold, too little held. The first
// that applies is the one reported.
PurchaseResult CheckUnlock(WeaponTab tab, int id, Currency currency) {
    std::optional<WeaponFacts> f = WeaponFactsOn(tab, id);
    if (!f) return PurchaseResult::Unknown;
    if (WeaponOwnedLevel(tab, id)) return PurchaseResult::AlreadyOwned;
    return WeaponAffordable(currency, WeaponUnlockPrice(*f, currency));
}

PurchaseResult Unlock(WeaponTab tab, int id, Currency currency) {
    const PurchaseResult check = CheckUnlock(tab, id, currency);
    if (check != PurchaseResult::Done) return check;
    // The facts can be dereferenced without a test, because CheckUnlock has just found them.
    const int price = WeaponUnlockPrice(*WeaponFactsOn(tab, id), currency);
    PlayerRecords& r = PlayerRecords::Instance();
    // The batch must be opened before the payment and stay in scope until the return, so the
    // payment, the new record and the equipped slot all fall inside it.
    ProfileSaveBatch batch;
    PayForWeapon(currency, price);
    switch (tab) {
        case WeaponTab::Rifle:
        case WeaponTab::Special:
            r.playerGuns.ReceiveNewGun(id);
            break;
        case WeaponTab::Grenade:
            // A grenade kind is unlocked by receiving one grenade, through the same call that
            // BuyGrenade uses.
            r.playerGrenades.Receive(id, 1);
            break;
        case WeaponTab::MeleeWeapon:
            r.playerMeleeWeapons.ReceiveNewMeleeWeapon(id);
            break;
        case WeaponTab::None:
            break;
    }
    // Equipped after the record is added, so the slot does not name a weapon the player has yet to
    // receive.
    SetWeaponEquipped(tab, id);
    return PurchaseResult::Done;
}

// A missing, unowned or topped-out weapon is reported before the coins are looked at.
PurchaseResult CheckUpgrade(WeaponTab tab, int id) {
    int price = 0;
    const PurchaseResult why = WeaponNextLevelPrice(tab, id, price);
    if (why != PurchaseResult::Done) return why;
    return WeaponAffordable(Currency::Coin, price);
}

PurchaseResult Upgrade(WeaponTab tab, int id) {
    const PurchaseResult check = CheckUpgrade(tab, id);
    if (check != PurchaseResult::Done) return check;
    int price = 0;
    // Fetches the price the check has just accepted. Nothing changed in between, so this succeeds
    // again and its result can be ignored.
    WeaponNextLevelPrice(tab, id, price);
    PlayerRecords& r = PlayerRecords::Instance();
    ProfileSaveBatch batch;
    r.playerResources.ConsumeCoin(price);
    switch (tab) {
        case WeaponTab::Rifle:
        case WeaponTab::Special:
            r.playerGuns.IncreaseLevel(id);
            break;
        case WeaponTab::Grenade:
            r.playerGrenades.IncreaseLevel(id);
            break;
        case WeaponTab::MeleeWeapon:
            r.playerMeleeWeapons.IncreaseLevel(id);
            break;
        case WeaponTab::None:
            break;
    }
    return PurchaseResult::Done;
}

PurchaseResult CheckEquip(WeaponTab tab, int id) {
    if (!WeaponFactsOn(tab, id)) return PurchaseResult::Unknown;
    return WeaponOwnedLevel(tab, id) ? PurchaseResult::Done : PurchaseResult::NotOwned;
}

PurchaseResult Equip(WeaponTab tab, int id) {
    const PurchaseResult check = CheckEquip(tab, id);
    // Equipping a weapon that is already in the slot writes the same id again and still answers
    // Done.
    if (check == PurchaseResult::Done) SetWeaponEquipped(tab, id);
    return check;
}

// The refill has to be possible first; then the whole of it must be affordable, as there is no
// partial refill.
PurchaseResult CheckRefillAmmo(int gunId) {
    int full = 0, price = 0;
    const PurchaseResult why = SpecialGunRefillCost(gunId, full, price);
    if (why != PurchaseResult::Done) return why;
    return WeaponAffordable(Currency::Coin, price);
}

PurchaseResult RefillAmmo(int gunId) {
    const PurchaseResult check = CheckRefillAmmo(gunId);
    if (check != PurchaseResult::Done) return check;
    int full = 0, price = 0;
    SpecialGunRefillCost(gunId, full, price);
    PlayerRecords& r = PlayerRecords::Instance();
    ProfileSaveBatch batch;
    r.playerResources.ConsumeCoin(price);
    // Sets the count instead of adding the missing rounds, so a stored count outside the range
    // also ends exactly at the full load.
    r.playerGuns.SetGunAmmo(gunId, full);
    return PurchaseResult::Done;
}

PurchaseResult CheckBuyGrenade(int grenadeId) {
    const StaticGrenadeData* grenade = static_lookup::FindGrenade(grenadeId);
    if (grenade == nullptr) return PurchaseResult::Unknown;
    // Owning the kind is a matter of having its record, not of how many grenades are left in it.
    if (!WeaponOwnedLevel(WeaponTab::Grenade, grenadeId)) return PurchaseResult::NotOwned;
    return WeaponAffordable(Currency::Coin, grenade->pricePerUnit);
}

PurchaseResult BuyGrenade(int grenadeId) {
    const PurchaseResult check = CheckBuyGrenade(grenadeId);
    if (check != PurchaseResult::Done) return check;
    PlayerRecords& r = PlayerRecords::Instance();
    ProfileSaveBatch batch;
    // The lookup was found non-null by the check above, and the amount taken is the price that
    // check tested.
    r.playerResources.ConsumeCoin(static_lookup::FindGrenade(grenadeId)->pricePerUnit);
    r.playerGrenades.Receive(grenadeId, 1);
    return PurchaseResult::Done;
}

}  // namespace game
