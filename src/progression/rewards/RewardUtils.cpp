/*
 * Pays reward entries into the player records and keeps each list in step with what was really
 * given. Receive opens one save batch and passes the entries in order to ReceiveOne, which picks
 * the record by type and leaves guns to ReceiveGun. Install links the profile's rank-up hook to
 * RankUp, which delivers through the same path and then hands the delivered list to showRewards.
 */
#include "progression/rewards/RewardUtils.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "foundation/StaticValue.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerRecords.h"
#include "profile/records/StaticLookup.h"
#include "profile/static/GameData.h"

namespace game {

// Empty until something is assigned, and calling an empty std::function throws, so RankUp tests it
// first.
std::function<void(const RewardList&, const std::string&)> RewardUtils::showRewards;

// The -1 doubles as the test for "not a gun" in ReceiveOne and in the reward cell, so a new gun
// type needs a case here to be delivered and shown as one.
int RewardUtils::GunIdOf(RewardType type) {
    switch (type) {
        case RewardType::GunM4:
            return StaticValue::GUN_ID_M4;
        case RewardType::GunSpread:
            return StaticValue::GUN_ID_SPREAD;
        case RewardType::GunScarH:
            return StaticValue::GUN_ID_SCAR_H;
        case RewardType::GunBullpup:
            return StaticValue::GUN_ID_BULLPUP;
        case RewardType::GunKamePower:
            return StaticValue::GUN_ID_KAME_POWER;
        case RewardType::GunSniperRifle:
            return StaticValue::GUN_ID_SNIPER_RIFLE;
        case RewardType::GunTeslaMini:
            return StaticValue::GUN_ID_TESLA_MINI;
        case RewardType::GunLaser:
            return StaticValue::GUN_ID_LASER;
        case RewardType::GunFlame:
            return StaticValue::GUN_ID_FLAME;
        default:
            return -1;
    }
}

namespace {

// Ownership is looked up for each entry as it is reached, so an entry sees what earlier entries of
// the same list did to the gun records.
void ReceiveGun(RewardData& entry, int gunId) {
    PlayerRecords& records = PlayerRecords::Instance();
    if (records.playerGuns.count(gunId) == 0) {
        records.playerGuns.ReceiveNewGun(gunId);
        return;
    }
    std::optional<int> gems = static_lookup::GunValueGem(gunId);
    if (!gems) {
        // No exchange value: the gun record raises the owned gun instead.
        engine::Log::Error("[RewardUtils] No gem value for owned gun=" + std::to_string(gunId));
        records.playerGuns.ReceiveNewGun(gunId);
        return;
    }
    // The entry is changed in place, so the caller's list is too: an owned gun with a gem value of
    // 50 becomes a Gem entry of 50, whatever value it held before.
    entry.type = RewardType::Gem;
    entry.value = *gems;
    records.playerResources.ReceiveGem(entry.value);
}

void ReceiveOne(RewardData& entry) {
    PlayerRecords& r = PlayerRecords::Instance();
    switch (entry.type) {
        case RewardType::Coin:
            r.playerResources.ReceiveCoin(entry.value);
            return;
        case RewardType::Gem:
            r.playerResources.ReceiveGem(entry.value);
            return;
        case RewardType::Stamina:
            r.playerResources.ReceiveStamina(entry.value);
            return;
        case RewardType::Medal:
            r.playerResources.ReceiveMedal(entry.value);
            return;
        case RewardType::TournamentTicket:
            r.playerResources.ReceiveTournamentTicket(entry.value);
            return;
        // Experience can raise the rank, and the hook set by Install then delivers that rank's own
        // rewards through RankUp, apart from the list being paid here.
        case RewardType::Exp:
            r.playerProfile.ReceiveExp(entry.value);
            return;
        case RewardType::BoosterHp:
            r.playerBoosters.Receive(BoosterType::Hp, entry.value);
            return;
        case RewardType::BoosterDamage:
            r.playerBoosters.Receive(BoosterType::Damage, entry.value);
            return;
        case RewardType::BoosterCoinMagnet:
            r.playerBoosters.Receive(BoosterType::CoinMagnet, entry.value);
            return;
        case RewardType::BoosterSpeed:
            r.playerBoosters.Receive(BoosterType::Speed, entry.value);
            return;
        case RewardType::BoosterCritical:
            r.playerBoosters.Receive(BoosterType::Critical, entry.value);
            return;
        case RewardType::GrenadeF1:
            r.playerGrenades.Receive(StaticValue::GRENADE_ID_F1, entry.value);
            return;
        case RewardType::GrenadeTet:
            r.playerGrenades.Receive(StaticValue::GRENADE_ID_TET_HOLIDAY, entry.value);
            return;
        case RewardType::MeleeWeaponPan:
            r.playerMeleeWeapons.ReceiveNewMeleeWeapon(StaticValue::MELEE_WEAPON_ID_PAN);
            return;
        case RewardType::MeleeWeaponGuitar:
            r.playerMeleeWeapons.ReceiveNewMeleeWeapon(StaticValue::MELEE_WEAPON_ID_GUITAR);
            return;
        default:
            // Gun types have no case of their own and leave the switch here; a type that GunIdOf
            // does not know either is passed over without any change.
            break;
    }
    int gunId = RewardUtils::GunIdOf(entry.type);
    if (gunId >= 0) ReceiveGun(entry, gunId);
}

}  // namespace

void RewardUtils::Receive(RewardList& rewards) {
    // Declared before the loop so that it outlives every entry's delivery; the saves are made
    // together when it goes out of scope.
    ProfileSaveBatch batch;
    for (RewardData& entry : rewards) ReceiveOne(entry);
}

RewardList RewardUtils::ReceiveCopy(const RewardList& rewards) {
    RewardList copy = rewards;
    Receive(copy);
    return copy;
}

void RewardUtils::Install() {
    PlayerProfile::onRankUp = [](int level) { RankUp(level); };
}

// Without a rank table or a row for the level, nothing is delivered or shown. The row belongs to
// the static table, so it is paid through ReceiveCopy: paying it directly would let a gun exchange
// rewrite the table. Delivery does not depend on showRewards; with none set, the rewards are still
// paid.
void RewardUtils::RankUp(int level) {
    const auto& ranks = GameData::Instance().staticRankData;
    const StaticRankData* row = ranks ? ranks->GetData(level) : nullptr;
    if (row == nullptr) return;
    RewardList delivered = ReceiveCopy(row->rewards);
    if (showRewards) {
        std::string name = StaticRankTable::GetRankName(level);
        showRewards(delivered, engine::Format("RANK UP TO LEVEL {0}\n<color=yellow>{1}</color>", {level, name}));
    }
}

}  // namespace game
