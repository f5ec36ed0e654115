// The weapons panel's purchases on a new player's profile: each press is checked when it is made
// (a price of 0 is not for sale, a weapon not owned is neither upgraded nor refilled, nothing
// goes past its top level, a currency short at that moment refuses), and a press that goes
// through pays exactly its price and applies its effect.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "profile/records/ProfileWorld.h"
#include "progression/upgrades/WeaponPurchases.h"

namespace game {
namespace {

// Presses each kind of weapon purchase (unlock, upgrade, refill, single grenade) and compares the
// result, the purse and the weapon's record with a table of cases. A case starts from a wiped
// profile, is then given its purse and, where needed, a gun at a chosen level or load, and only
// then makes the purchase. That order matters because the wipe also removes money and guns. Prices
// edited in the static tables survive the wipe, so one edit serves a whole loop, and the fixture
// puts the tables back after each test.
constexpr int kUzi = 0, kM4 = 1, kShotgun = 4, kBullpup = 6, kSpread = 100, kKame = 107;
// A new player already owns kUzi and kF1, and the tests rely on it. The other weapons named here
// start locked.
constexpr int kF1 = 500, kTet = 501, kPan = 601, kGuitar = 602;

// Amounts in the order coins, gems, medals, used both for what is held and for what is paid.
// Members left out are 0, so {} means nothing was paid.
struct WeaponPurse {
    int coins = 0, gems = 0, medals = 0;
    bool operator==(const WeaponPurse&) const = default;
};

// Keeps copies of the gun and grenade tables only. A test that edits a melee weapon's price would
// have to save and restore that table as well.
class WeaponPurchasesTest : public test::ProfileWorld {
protected:
    // The tests change prices in the static tables, which are loaded once per process.
    void SetUp() override {
        test::ProfileWorld::SetUp();
        // Copied after the base SetUp and before a test can edit a price, so the copies hold the
        // loaded values.
        guns_ = *GameData::Instance().staticGunData;
        grenades_ = *GameData::Instance().staticGrenadeData;
    }
    void TearDown() override {
        *GameData::Instance().staticGunData = guns_;
        *GameData::Instance().staticGrenadeData = grenades_;
        test::ProfileWorld::TearDown();
    }
    // A new player's profile again.
    bool Fresh() {
        // The deletion is flushed before the relaunch, so loading finds no stored profile and
        // builds a new player's. The static tables are left as they are.
        ProfileManager::DeleteAll();
        ProfileManager::Flush();
        return Relaunch();
    }
    // Overwrites all three currencies, so one the case does not name becomes 0. The save lets the
    // amounts survive a relaunch.
    void Hold(WeaponPurse p) {
        PlayerResourcesData& r = records().playerResources;
        r.coin = p.coins;
        r.gem = p.gems;
        r.medal = p.medals;
        r.Save();
    }
    // Reads the records in memory. Only a call made after Relaunch tells what was stored.
    WeaponPurse Held() {
        const PlayerResourcesData& r = records().playerResources;
        return {r.coin, r.gem, r.medal};
    }
    // Returns the row inside the shared table, not a copy, so a price written through it is the
    // one the purchase code sees. An unknown id throws and fails the test.
    static StaticGunData& Gun(int id) {
        for (auto& [key, gun] : *GameData::Instance().staticGunData)
            if (key == id) return gun;
        throw std::out_of_range("gun " + std::to_string(id));
    }
    static StaticGrenadeData& Grenade(int id) {
        for (auto& [key, grenade] : *GameData::Instance().staticGrenadeData)
            if (key == id) return grenade;
        throw std::out_of_range("grenade " + std::to_string(id));
    }
    // Writes the record directly, with no payment and no equipping. It also allows values a
    // purchase would not produce, such as level 9 of 5 or -4 rounds.
    void OwnGun(int id, int level, int ammo = 0) {
        records().playerGuns.Put(id, PlayerGunData{id, level, ammo, false});
    }

    StaticGunTable guns_;
    StaticGrenadeTable grenades_;
};

TEST_F(WeaponPurchasesTest, UnlockPaysOnlyAPriceAboveZeroThatIsHeldAtPressTime) {
    Gun(kShotgun).gemUnlock = 300;   // coin price 0, gem price 300
    Grenade(kTet).medalUnlock = 50;  // medals buy guns only, whatever the table says
    struct Case {
        const char* what;
        WeaponTab tab;
        int id;
        Currency currency;
        WeaponPurse held;
        PurchaseResult expected;
        // What must leave the purse; {} for the refused cases.
        WeaponPurse paid;
    };
    const std::vector<Case> cases = {
        {"coins for a gun not sold for coins",
         WeaponTab::Rifle,
         kShotgun,
         Currency::Coin,
         {1000000, 0, 0},
         PurchaseResult::NotSold,
         {}},
        {"299 of 300 gems", WeaponTab::Rifle, kShotgun, Currency::Gem, {0, 299, 0}, PurchaseResult::NotEnoughGems, {}},
        {"300 of 300 gems", WeaponTab::Rifle, kShotgun, Currency::Gem, {0, 300, 0}, PurchaseResult::Done, {0, 300, 0}},
        {"2999 of 3000 coins", WeaponTab::Rifle, kM4, Currency::Coin, {2999, 0, 0}, PurchaseResult::NotEnoughCoins, {}},
        {"3000 coins", WeaponTab::Rifle, kM4, Currency::Coin, {5000, 7, 7}, PurchaseResult::Done, {3000, 0, 0}},
        {"gems for a coin gun", WeaponTab::Rifle, kM4, Currency::Gem, {0, 9999, 0}, PurchaseResult::NotSold, {}},
        {"299 of 300 medals",
         WeaponTab::Rifle,
         kBullpup,
         Currency::Medal,
         {0, 0, 299},
         PurchaseResult::NotEnoughMedals,
         {}},
        {"300 medals", WeaponTab::Rifle, kBullpup, Currency::Medal, {0, 0, 300}, PurchaseResult::Done, {0, 0, 300}},
        {"medals for a grenade", WeaponTab::Grenade, kTet, Currency::Medal, {0, 0, 1000}, PurchaseResult::NotSold, {}},
        {"a grenade for gems", WeaponTab::Grenade, kTet, Currency::Gem, {0, 300, 0}, PurchaseResult::Done, {0, 300, 0}},
        {"a melee weapon for coins",
         WeaponTab::MeleeWeapon,
         kPan,
         Currency::Coin,
         {10000, 0, 0},
         PurchaseResult::Done,
         {10000, 0, 0}},
        {"a gun already owned",
         WeaponTab::Rifle,
         kUzi,
         Currency::Coin,
         {99999, 0, 0},
         PurchaseResult::AlreadyOwned,
         {}},
        {"a special gun on the rifle tab",
         WeaponTab::Rifle,
         kSpread,
         Currency::Coin,
         {99999, 0, 0},
         PurchaseResult::Unknown,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Fresh());
        Hold(c.held);
        // Must come before Unlock, which would turn a second answer into AlreadyOwned. It also
        // shows that checking spends nothing: with 300 of 300 gems, any charge here would make the
        // Unlock below fail.
        EXPECT_EQ(CheckUnlock(c.tab, c.id, c.currency), c.expected);
        EXPECT_EQ(Unlock(c.tab, c.id, c.currency), c.expected);
        // All three currencies are compared, so a charge to the wrong one is caught: {5000, 7, 7}
        // less 3000 coins must leave {2000, 7, 7}.
        EXPECT_EQ(Held(),
                  (WeaponPurse{c.held.coins - c.paid.coins, c.held.gems - c.paid.gems, c.held.medals - c.paid.medals}));
        const bool bought = c.expected == PurchaseResult::Done;
        // For a gun already owned the offer says owned although nothing was bought, so comparing
        // with bought would fail.
        if (c.expected != PurchaseResult::AlreadyOwned) {
            EXPECT_EQ(OfferOf(c.tab, c.id).owned, bought);
        }
        // What a relaunch reads back is what was shown.
        const WeaponPurse shown = Held();
        ASSERT_TRUE(Relaunch());
        EXPECT_EQ(Held(), shown);
    }
}

TEST_F(WeaponPurchasesTest, AnUnlockedWeaponIsEquippedInItsOwnSlotAtOnce) {
    struct Case {
        WeaponTab tab;
        int id;
        Currency currency;
    };
    for (const Case& c :
         {Case{WeaponTab::Rifle, kM4, Currency::Coin}, Case{WeaponTab::Special, kSpread, Currency::Coin},
          Case{WeaponTab::Special, kKame, Currency::Gem}, Case{WeaponTab::Grenade, kTet, Currency::Gem},
          Case{WeaponTab::MeleeWeapon, kGuitar, Currency::Gem}}) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(Fresh());
        Hold({100000, 10000, 10000});
        // Both gun slots are noted before the unlock, to tell afterwards whether the other one
        // moved.
        const int normal = EquippedIdOf(WeaponTab::Rifle), special = EquippedIdOf(WeaponTab::Special);
        ASSERT_EQ(Unlock(c.tab, c.id, c.currency), PurchaseResult::Done);
        // Relaunching first means that the slot, the level, the ammo and the new mark below are
        // all read from the stored profile.
        ASSERT_TRUE(Relaunch());
        EXPECT_EQ(EquippedIdOf(c.tab), c.id);
        // A gun takes its own slot and leaves the other one alone.
        if (c.tab == WeaponTab::Rifle) {
            EXPECT_EQ(EquippedIdOf(WeaponTab::Special), special);
        }
        if (c.tab == WeaponTab::Special) {
            EXPECT_EQ(EquippedIdOf(WeaponTab::Rifle), normal);
        }
        const WeaponOffer offer = OfferOf(c.tab, c.id);
        EXPECT_TRUE(offer.owned);
        EXPECT_TRUE(offer.equipped);
        EXPECT_EQ(offer.level, 1);
        if (c.tab == WeaponTab::Special) {
            EXPECT_EQ(offer.ammo, offer.maxAmmo) << "arrives full";
        }
        if (c.tab == WeaponTab::Grenade) {
            // Unlocking a grenade kind includes the first one.
            EXPECT_EQ(offer.quantity, 1);
        }
        // It arrives marked new: its tab's badge shows, the others' do not.
        for (WeaponTab tab : {WeaponTab::Rifle, WeaponTab::Special, WeaponTab::Grenade, WeaponTab::MeleeWeapon})
            EXPECT_EQ(TabHasNewWeapon(tab), tab == c.tab) << static_cast<int>(tab);
    }
}

TEST_F(WeaponPurchasesTest, UpgradeRaisesAnOwnedWeaponOneLevelUpToItsTop) {
    // The price of leaving level n is at position n, and the number of entries is the top level: 1
    // to 2 costs 100, 4 to 5 costs 400. No case reads position 0.
    Gun(kUzi).upgradeInfo = {0, 100, 200, 300, 400};  // top level 5
    struct Case {
        const char* what;
        WeaponTab tab;
        int id;
        int level;  // 0: not owned
        int coins;
        PurchaseResult expected;
        int levelAfter;
    };
    const std::vector<Case> cases = {
        {"4 to 5 for upgradeInfo[4]", WeaponTab::Rifle, kUzi, 4, 400, PurchaseResult::Done, 5},
        {"one coin short", WeaponTab::Rifle, kUzi, 4, 399, PurchaseResult::NotEnoughCoins, 4},
        {"at the top", WeaponTab::Rifle, kUzi, 5, 100000, PurchaseResult::AtTopLevel, 5},
        {"a stored level past the top", WeaponTab::Rifle, kUzi, 9, 100000, PurchaseResult::AtTopLevel, 9},
        {"1 to 2", WeaponTab::Rifle, kUzi, 1, 100, PurchaseResult::Done, 2},
        {"a gun not owned", WeaponTab::Rifle, kM4, 0, 100000, PurchaseResult::NotOwned, 0},
        {"a melee weapon not owned", WeaponTab::MeleeWeapon, kPan, 0, 100000, PurchaseResult::NotOwned, 0},
        {"a grenade not owned", WeaponTab::Grenade, kTet, 0, 100000, PurchaseResult::NotOwned, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Fresh());
        // Only guns can be given a level this way, and the level check below reads the gun
        // records, so a row with a level above 0 must name a gun.
        if (c.level > 0) OwnGun(c.id, c.level);
        Hold({c.coins, 0, 0});
        // Taken before the upgrade, because afterwards the offer holds the next level's price or
        // none.
        const WeaponOffer before = OfferOf(c.tab, c.id);
        // The 5 is the top level given to kUzi above. It fits every row because kUzi is the only
        // gun these cases own.
        EXPECT_EQ(before.upgradePrice.has_value(), c.level > 0 && c.level < 5);
        EXPECT_EQ(Upgrade(c.tab, c.id), c.expected);
        // If an upgrade succeeds although no price was offered, -1 makes the next line expect one
        // coin more than was held, so the case fails.
        const int paid = c.expected == PurchaseResult::Done ? before.upgradePrice.value_or(-1) : 0;
        EXPECT_EQ(records().playerResources.coin, c.coins - paid);
        if (c.level > 0) {
            // A stored level past the top is refused but not lowered: 9 stays 9.
            EXPECT_EQ(records().playerGuns.at(c.id).level, c.levelAfter);
        }
        // A refused upgrade must not hand over the weapon.
        if (c.level == 0) {
            EXPECT_FALSE(OfferOf(c.tab, c.id).owned);
        }
    }
    // The price of 4 to 5 is the entry at position 4.
    ASSERT_TRUE(Fresh());
    OwnGun(kUzi, 4);
    EXPECT_EQ(OfferOf(WeaponTab::Rifle, kUzi).upgradePrice, 400);
}

TEST_F(WeaponPurchasesTest, RefillChargesEachMissingRoundOfAnOwnedSpecialGun) {
    Gun(kKame).ammoPrice = 5;  // 40 rounds at level 1
    struct Case {
        const char* what;
        int id;
        // Since -1 stands for not owned, a stored load of -1 cannot be tested here; the negative
        // case uses -4.
        int ammo;  // -1: not owned
        int coins;
        PurchaseResult expected;
        int price;
    };
    // A refill pays for the rounds up to the full load: (40 - 3) x 5 = 185. A negative load counts
    // as empty, so -4 costs 40 x 5 = 200 and not 44 x 5 = 220.
    const std::vector<Case> cases = {
        {"3 of 40 rounds with 185 coins", kKame, 3, 185, PurchaseResult::Done, 185},
        {"3 of 40 rounds with 184 coins", kKame, 3, 184, PurchaseResult::NotEnoughCoins, 0},
        {"40 of 40 rounds", kKame, 40, 1000, PurchaseResult::FullAmmo, 0},
        {"more than a full load stored", kKame, 55, 1000, PurchaseResult::FullAmmo, 0},
        {"a negative load stored", kKame, -4, 200, PurchaseResult::Done, 200},
        {"a special gun not owned", kSpread, -1, 100000, PurchaseResult::NotOwned, 0},
        {"a normal gun", kUzi, 0, 100000, PurchaseResult::Unknown, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Fresh());
        // kUzi is left out because a new player has it already. It is refused for being a normal
        // gun, not for being missing.
        if (c.ammo != -1 && c.id != kUzi) OwnGun(c.id, 1, c.ammo);
        Hold({c.coins, 0, 0});
        EXPECT_EQ(RefillAmmo(c.id), c.expected);
        EXPECT_EQ(records().playerResources.coin, c.coins - c.price);
        if (c.expected == PurchaseResult::Done) {
            // 40 is kKame's full load at level 1, and both cases that succeed use kKame.
            EXPECT_EQ(records().playerGuns.GetGunAmmo(c.id), 40);
        }
    }
    // What the panel shows for 3 of 40: the clamped count, the full load and 37 x 5 coins.
    ASSERT_TRUE(Fresh());
    OwnGun(kKame, 1, 3);
    const WeaponOffer offer = OfferOf(WeaponTab::Special, kKame);
    EXPECT_TRUE(offer.hasAmmo);
    EXPECT_EQ(offer.ammo, 3);
    EXPECT_EQ(offer.maxAmmo, 40);
    EXPECT_EQ(offer.refillPrice, 185);
}

TEST_F(WeaponPurchasesTest, GrenadesAreBoughtOneAtATimeForOwnedKindsOnly) {
    struct Case {
        const char* what;
        int id;
        int pricePerUnit;
        int coins;
        PurchaseResult expected;
    };
    const std::vector<Case> cases = {
        {"100 coins for one F1", kF1, 100, 100, PurchaseResult::Done},
        {"99 coins", kF1, 100, 99, PurchaseResult::NotEnoughCoins},
        {"a grenade not sold by the unit", kF1, 0, 1000, PurchaseResult::NotSold},
        {"a kind not owned", kTet, 150, 1000, PurchaseResult::NotOwned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Fresh());
        // Set on every pass, after which the table keeps it, so the 0 of one case has to be
        // overwritten by the next.
        Grenade(c.id).pricePerUnit = c.pricePerUnit;
        Hold({c.coins, 0, 0});
        // -1 stands for no record at all, which differs from owning a kind with 0 left. A refused
        // purchase that created a record would therefore show up as a change.
        const int before = records().playerGrenades.count(c.id) != 0 ? records().playerGrenades.at(c.id).quantity : -1;
        EXPECT_EQ(BuyGrenade(c.id), c.expected);
        const bool done = c.expected == PurchaseResult::Done;
        EXPECT_EQ(records().playerResources.coin, c.coins - (done ? c.pricePerUnit : 0));
        const int after = records().playerGrenades.count(c.id) != 0 ? records().playerGrenades.at(c.id).quantity : -1;
        EXPECT_EQ(after, done ? before + 1 : before);
    }
}

TEST_F(WeaponPurchasesTest, TheListAndTheOfferFollowTheRecords) {
    Hold({100000, 0, 0});
    // This also equips the gun and marks it new, which the checks on the special list below depend
    // on.
    ASSERT_EQ(Unlock(WeaponTab::Special, kSpread, Currency::Coin), PurchaseResult::Done);
    // A locked gun cannot be equipped, so the rifle slot is still free to take kUzi on the next
    // line.
    EXPECT_EQ(Equip(WeaponTab::Rifle, kM4), PurchaseResult::NotOwned);
    EXPECT_EQ(Equip(WeaponTab::Rifle, kUzi), PurchaseResult::Done);

    // The second argument only marks the selected cell. Passing the locked kM4 while kUzi is
    // equipped keeps the two flags apart in the checks below.
    const std::vector<CellViewWeaponData> rifles = BuildWeaponList(WeaponTab::Rifle, kM4);
    ASSERT_FALSE(rifles.empty());
    EXPECT_EQ(rifles.front().id, kUzi) << "display order";
    for (const CellViewWeaponData& cell : rifles) {
        SCOPED_TRACE(cell.id);
        EXPECT_EQ(TabOfWeapon(cell.id), WeaponTab::Rifle);
        EXPECT_EQ(cell.isLock, cell.id != kUzi);
        // The list gives a locked weapon level 0, while its offer further down gives level 1.
        EXPECT_EQ(cell.level, cell.id == kUzi ? 1 : 0);
        EXPECT_EQ(cell.isEquipped, cell.id == kUzi);
        EXPECT_EQ(cell.isSelected, cell.id == kM4);
    }
    const std::vector<CellViewWeaponData> specials = BuildWeaponList(WeaponTab::Special, kSpread);
    auto spread = std::find_if(specials.begin(), specials.end(), [](const auto& c) { return c.id == kSpread; });
    // Stops the test before the iterator is read if the gun is not in the list.
    ASSERT_NE(spread, specials.end());
    // Still equipped after kUzi was, because rifles and special guns have separate slots.
    EXPECT_TRUE(spread->isNew && spread->isEquipped && !spread->isLock);

    // A locked weapon offers its unlock prices above 0 only, at level 1, and nothing else.
    const WeaponOffer m4 = OfferOf(WeaponTab::Rifle, kM4);
    EXPECT_FALSE(m4.owned);
    EXPECT_EQ(m4.coinUnlock, 3000);
    // 0 means the gun is not sold for that currency.
    EXPECT_EQ(m4.gemUnlock, 0);
    EXPECT_EQ(m4.medalUnlock, 0);
    EXPECT_EQ(m4.level, 1);
    EXPECT_FALSE(m4.upgradePrice.has_value());
    EXPECT_TRUE(m4.dailyQuestWay);
    // An owned gun in either slot counts as equipped.
    EXPECT_TRUE(OfferOf(WeaponTab::Special, kSpread).equipped);
    EXPECT_TRUE(OfferOf(WeaponTab::Rifle, kUzi).equipped);
}

}  // namespace
}  // namespace game
