// Each kind of weapon purchase, killed with SIGKILL at random moments: a child process runs a
// script of purchases (unlocks; upgrades; refills and grenades), one transaction a step, and
// reports every step it finished. After each kill the profile must read back as the state after
// the last reported step or after the one in flight, never a purchase paid and not applied or
// applied and not paid. The states a step leads to come from running the same script once,
// undisturbed, in a folder of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "profile/records/KilledChild.h"
#include "profile/records/ProfileWorld.h"
#include "progression/upgrades/WeaponPurchases.h"

namespace game {
namespace {

// One script: a setup on a new player's profile, then steps 0 .. steps - 1, each one batch.
struct PurchaseScript {
    const char* name;
    int steps;
    std::function<void()> setup;
    // False when the step was refused (the script no longer fits the records).
    std::function<bool(int step)> run;
};

struct ScriptWeapon {
    WeaponTab tab;
    int id;
    Currency currency;
    int price;
};

// Every weapon a new player lacks, with the first resource it is sold for.
std::vector<ScriptWeapon> WeaponsToUnlock() {
    std::vector<ScriptWeapon> out;
    for (WeaponTab tab : {WeaponTab::Rifle, WeaponTab::Special, WeaponTab::Grenade, WeaponTab::MeleeWeapon})
        for (const CellViewWeaponData& cell : BuildWeaponList(tab, -1)) {
            if (!cell.isLock) continue;
            const WeaponOffer o = OfferOf(tab, cell.id);
            if (o.coinUnlock > 0)
                out.push_back({tab, cell.id, Currency::Coin, o.coinUnlock});
            else if (o.gemUnlock > 0)
                out.push_back({tab, cell.id, Currency::Gem, o.gemUnlock});
            else if (o.medalUnlock > 0)
                out.push_back({tab, cell.id, Currency::Medal, o.medalUnlock});
        }
    return out;
}

void FillWeaponPurse() {
    PlayerResourcesData& r = PlayerRecords::Instance().playerResources;
    r.coin = 50000000;
    r.gem = 5000000;
    r.medal = 5000000;
    r.Save();
}

void OwnEveryWeapon() {
    PlayerRecords& r = PlayerRecords::Instance();
    for (const ScriptWeapon& w : WeaponsToUnlock()) {
        if (w.tab == WeaponTab::Grenade)
            r.playerGrenades.Receive(w.id, 1);
        else if (w.tab == WeaponTab::MeleeWeapon)
            r.playerMeleeWeapons.ReceiveNewMeleeWeapon(w.id);
        else
            r.playerGuns.ReceiveNewGun(w.id);
    }
}

std::vector<int> AllWeaponIds(WeaponTab tab) {
    std::vector<int> ids;
    for (const CellViewWeaponData& cell : BuildWeaponList(tab, -1)) ids.push_back(cell.id);
    return ids;
}

// Unlocks every weapon, then gives them all back (refunded, the first slots equipped again) in
// one batch, and again.
PurchaseScript UnlockScript() {
    auto cycle = std::make_shared<std::vector<ScriptWeapon>>();
    return {"unlocks", 6 * 21,
            [cycle] {
                FillWeaponPurse();
                *cycle = WeaponsToUnlock();
            },
            [cycle](int step) {
                const size_t j = static_cast<size_t>(step) % (cycle->size() + 1);
                if (j < cycle->size())
                    return Unlock((*cycle)[j].tab, (*cycle)[j].id, (*cycle)[j].currency) == PurchaseResult::Done;
                PlayerRecords& r = PlayerRecords::Instance();
                ProfileSaveBatch batch;
                for (const ScriptWeapon& w : *cycle) {
                    if (w.tab == WeaponTab::Grenade)
                        r.playerGrenades.Remove(w.id);
                    else if (w.tab == WeaponTab::MeleeWeapon)
                        r.playerMeleeWeapons.Remove(w.id);
                    else
                        r.playerGuns.Remove(w.id);
                    if (w.currency == Currency::Coin) r.playerResources.ReceiveCoin(w.price);
                    if (w.currency == Currency::Gem) r.playerResources.ReceiveGem(w.price);
                    if (w.currency == Currency::Medal) r.playerResources.ReceiveMedal(w.price);
                }
                UserProfile& p = ProfileManager::userProfile();
                p.gunNormalId.Set(0);
                p.gunSpecialId.Set(-1);
                p.grenadeId.Set(500);
                p.meleeWeaponId.Set(600);
                return true;
            }};
}

// Every weapon owned; each pass raises every one a level, nine passes to the top.
PurchaseScript UpgradeScript() {
    auto order = std::make_shared<std::vector<std::pair<WeaponTab, int>>>();
    return {"upgrades", 9 * 23,
            [order] {
                FillWeaponPurse();
                OwnEveryWeapon();
                order->clear();
                for (WeaponTab tab : {WeaponTab::Rifle, WeaponTab::Special, WeaponTab::Grenade, WeaponTab::MeleeWeapon})
                    for (int id : AllWeaponIds(tab)) order->emplace_back(tab, id);
            },
            [order](int step) {
                const auto& [tab, id] = (*order)[static_cast<size_t>(step) % order->size()];
                return Upgrade(tab, id) == PurchaseResult::Done;
            }};
}

// A special gun spent down to a few rounds, refilled, and one grenade of each kind bought; the
// special guns take turns.
PurchaseScript SupplyScript() {
    auto specials = std::make_shared<std::vector<int>>();
    return {"refills and grenades", 4 * 60,
            [specials] {
                FillWeaponPurse();
                OwnEveryWeapon();
                *specials = AllWeaponIds(WeaponTab::Special);
            },
            [specials](int step) {
                const int turn = step / 4;
                const int gun = (*specials)[static_cast<size_t>(turn) % specials->size()];
                switch (step % 4) {
                    case 0:
                        PlayerRecords::Instance().playerGuns.SetGunAmmo(gun, turn % 7);
                        return true;
                    case 1:
                        return RefillAmmo(gun) == PurchaseResult::Done;
                    case 2:
                        return BuyGrenade(500) == PurchaseResult::Done;
                    default:
                        return BuyGrenade(501) == PurchaseResult::Done;
                }
            }};
}

class WeaponPurchaseCrashTest : public test::ProfileWorld, public ::testing::WithParamInterface<int> {
protected:
    bool OpenAt(const std::filesystem::path& folder) {
        ProfileManager::Clear();
        PlayerRecords::Instance().Clear();
        prefs = engine::Preferences::Open(folder);
        ProfileManager::Init("qjv", "Hw4RbLp8", &prefs);
        return PlayerDataLoader::LoadPlayerData();
    }
    // What is on disk of everything a weapon purchase touches.
    std::string Snapshot() const {
        std::string s;
        for (const char* tag :
             {"player_resources_data", "player_gun_data", "player_grenades_data", "player_melee_weapon_data",
              "gun_normal_id", "gun_special_id", "grenade_id", "melee_weapon_id"})
            s += std::string(tag) + "=" + Stored(tag) + "\n";
        return s;
    }

    [[noreturn]] void Storm(const PurchaseScript& script, int from, int reportFd) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        if (!Relaunch()) _exit(2);
        char ready = 'r';
        if (write(reportFd, &ready, 1) != 1) _exit(4);
        for (int step = from; step < script.steps; ++step) {
            if (!script.run(step)) _exit(5);
            if (prefs.PendingCount() != 0) _exit(6);
            const int64_t done = step + 1;
            if (write(reportFd, &done, sizeof done) != sizeof done) _exit(7);
        }
        for (;;) pause();  // the script is over: wait for the kill
    }
};

PurchaseScript WeaponScriptOf(int group) {
    if (group == 0) return UnlockScript();
    if (group == 1) return UpgradeScript();
    return SupplyScript();
}

TEST_P(WeaponPurchaseCrashTest, AKilledPurchaseIsPaidAndAppliedOrNeither) {
    PurchaseScript script = WeaponScriptOf(GetParam());
    SCOPED_TRACE(script.name);

    // The states after each step, from an undisturbed run of the same script.
    engine::test::TempFolder reference;
    ASSERT_TRUE(OpenAt(reference.Path()));
    script.setup();
    std::vector<std::string> states{Snapshot()};
    const auto started = std::chrono::steady_clock::now();
    for (int step = 0; step < script.steps; ++step) {
        ASSERT_TRUE(script.run(step)) << "step " << step << " of the undisturbed run";
        states.push_back(Snapshot());
    }
    const double stepMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count() / script.steps;

    ASSERT_TRUE(Relaunch());
    script.setup();
    ASSERT_EQ(Snapshot(), states[0]);
    std::mt19937 random(20261225 + GetParam());
    int confirmed = 0;
    for (int round = 0; round < 60 && confirmed < script.steps; ++round) {
        // Somewhere within the next few steps.
        const double span = std::max(1.0, stepMs * 12);
        const auto delay = std::chrono::microseconds(
            static_cast<int64_t>(1000 * std::uniform_real_distribution<double>(0, span)(random)));
        int64_t done = confirmed;
        const int from = confirmed;
        ASSERT_NO_FATAL_FAILURE(test::KillChildDuring([&](int fd) { Storm(script, from, fd); }, delay, done));
        confirmed = static_cast<int>(done);

        engine::LogCapture log;
        ASSERT_TRUE(Relaunch());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "every record reads back";
        const std::string now = Snapshot();
        if (now == states[static_cast<size_t>(confirmed)]) continue;
        ASSERT_LT(confirmed, script.steps);
        ASSERT_EQ(now, states[static_cast<size_t>(confirmed) + 1])
            << "after round " << round << ", " << confirmed << " steps reported";
        ++confirmed;
    }
    RecordProperty("steps", confirmed);
    EXPECT_GT(confirmed, script.steps / 2) << "the children should get through the script";
}

INSTANTIATE_TEST_SUITE_P(PurchaseKinds, WeaponPurchaseCrashTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace game
