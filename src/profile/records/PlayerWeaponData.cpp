/*
 * Implements the operations on owned guns, grenades and melee weapons, each kept as a map from
 * weapon id to entry. Simple changes go through Update, which saves only when the id is owned;
 * operations that may add or erase an entry work on Edit() and must call Save themselves. New
 * entries are created only for ids the static tables know, and a repeated gun or melee weapon is
 * turned into gems or levels instead of a second entry.
 */
#include "profile/records/PlayerWeaponData.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/RecordJson.h"
#include "profile/records/RecordMath.h"
#include "profile/records/StaticLookup.h"

namespace game {

namespace {
void WeaponDebug(const std::string& text) {
    engine::Log::Info(text);
}

// Level 5 of 10 becomes 7, and level 9 of 10 becomes 10. A level already above maxLevel is pulled
// down to it. std::clamp requires maxLevel to be at least 1.
int RaiseByTwo(int level, int maxLevel) {
    return std::clamp(SaturatingAdd(level, 2), 1, maxLevel);
}
}  // namespace

void PlayerGunSlot::Save(const std::map<int, PlayerGunData>& entries) {
    StoreRecord(ProfileManager::userProfile().playerGunData, entries, "PlayerGunData=");
}
void PlayerGrenadeSlot::Save(const std::map<int, PlayerGrenadeData>& entries) {
    StoreRecord(ProfileManager::userProfile().playerGrenadeData, entries, "PlayerGrenadeData=");
}
void PlayerMeleeWeaponSlot::Save(const std::map<int, PlayerMeleeWeaponData>& entries) {
    StoreRecord(ProfileManager::userProfile().playerMeleeWeaponData, entries, "PlayerMeleeWeaponData=");
}

template <class Entry, class Slot>
int PlayerWeaponRecord<Entry, Slot>::GetLevel(int id) const {
    // The this-> is required: find belongs to a base class that depends on the template
    // parameters, so the bare name would not be looked up there.
    auto it = this->find(id);
    if (it == this->end()) {
        engine::Log::Error(std::string("[Get") + Slot::kKind + "Level] Key not found=" + std::to_string(id));
        return 1;
    }
    return it->second.level;
}

template <class Entry, class Slot>
void PlayerWeaponRecord<Entry, Slot>::IncreaseLevel(int id) {
    // Update returns false for an id that is not owned, and in that case nothing has been saved.
    // No maximum level is applied here, unlike in RaiseByTwo.
    if (!this->Update(id, [](Entry& weapon) { weapon.level = SaturatingAdd(weapon.level, 1); }))
        WeaponDebug(std::string("[Increase") + Slot::kKind + "Level] Key not found=" + std::to_string(id));
}

template <class Entry, class Slot>
void PlayerWeaponRecord<Entry, Slot>::SetNew(int id, bool isNew) {
    if (!this->Update(id, [isNew](Entry& weapon) { weapon.isNew = isNew; }))
        WeaponDebug("[SetNew] Key not found=" + std::to_string(id));
}

// The member templates are defined only in this file and the header declares these instantiations
// extern, so a new weapon kind needs a line in both places.
template class PlayerWeaponRecord<PlayerGunData, PlayerGunSlot>;
template class PlayerWeaponRecord<PlayerGrenadeData, PlayerGrenadeSlot>;
template class PlayerWeaponRecord<PlayerMeleeWeaponData, PlayerMeleeWeaponSlot>;

// Checks the static table first, so an unknown id changes and saves nothing. After that the
// receipt starts as Added and is replaced only when the gun is already owned.
GunReceipt PlayerGunRecord::ReceiveNewGun(int id) {
    const StaticGunData* gun = static_lookup::FindGun(id);
    if (gun == nullptr) {
        engine::Log::Error("[ReceiveNewGun] Key not found=" + std::to_string(id));
        return GunReceipt::Unknown;
    }
    // A refund changes the resources too: both records land in one flush.
    ProfileSaveBatch batch;
    GunReceipt receipt = GunReceipt::Added;
    auto& entries = Edit();
    auto owned = entries.find(id);
    if (owned != entries.end()) {
        if (std::optional<int> gems = static_lookup::GunValueGem(id)) {
            // ReceiveGem saves the resources and posts its own event before this function reaches
            // its Save. The owned gun's entry, including level and ammo, stays as it was.
            PlayerRecords::Instance().playerResources.ReceiveGem(*gems);
            receipt = GunReceipt::Refunded;
            WeaponDebug("[ReceiveNewGun] Player guns key exist id=" + std::to_string(id) +
                        ", refund=" + std::to_string(*gems));
        } else {
            // Reached only for an owned gun without a gem value; logged as an error, yet the
            // player still gains the levels.
            owned->second.level = RaiseByTwo(owned->second.level, static_lookup::MaxLevel(gun->upgradeInfo));
            receipt = GunReceipt::Raised;
            engine::Log::Error("[ReceiveNewGun] ID not in JSON=" + std::to_string(id) + ", increase gun level");
        }
    } else {
        // Ammo is filled in only for special guns; a normal gun is stored with 0.
        entries[id] = PlayerGunData{id, 1, gun->isSpecialGun ? static_lookup::StartAmmo(id) : 0, true};
    }
    Save();
    return receipt;
}

int PlayerGunRecord::GetGunAmmo(int id) const {
    auto it = find(id);
    if (it == end()) {
        WeaponDebug("[GetGunAmmo] Key not found=" + std::to_string(id));
        return 0;
    }
    return it->second.ammo;
}

void PlayerGunRecord::SetGunAmmo(int id, int ammo) {
    // Negative ammo is stored as 0; no upper limit is applied.
    if (!Update(id, [ammo](PlayerGunData& gun) { gun.ammo = std::max(0, ammo); }))
        WeaponDebug("[SetGunAmmo] Key not found=" + std::to_string(id));
}

// An owned id missing from the static table is counted neither here nor as a special gun, so the
// two counts can add up to less than size().
int PlayerGunRecord::GetNumberOfNormalGun() const {
    return static_cast<int>(std::count_if(begin(), end(), [](const auto& entry) {
        const StaticGunData* gun = static_lookup::FindGun(entry.first);
        return gun != nullptr && !gun->isSpecialGun;
    }));
}

int PlayerGunRecord::GetNumberOfSpecialGun() const {
    return static_cast<int>(std::count_if(begin(), end(), [](const auto& entry) {
        const StaticGunData* gun = static_lookup::FindGun(entry.first);
        return gun != nullptr && gun->isSpecialGun;
    }));
}

int PlayerGrenadeRecord::GetQuantityHave(int id) const {
    auto it = find(id);
    if (it == end()) {
        engine::Log::Error("[GetQuantityHave] Dont have grenade id=" + std::to_string(id));
        return 0;
    }
    return it->second.quantity;
}

// An owned grenade is topped up without consulting the static table; only a first receipt checks
// the id. Zero is accepted, so receiving 0 of a known grenade not yet owned still creates an entry
// with quantity 0.
void PlayerGrenadeRecord::Receive(int id, int quantity) {
    if (quantity < 0) {
        engine::Log::Warning("[ReceiveGrenade] Refused negative quantity=" + std::to_string(quantity));
        return;
    }
    auto& entries = Edit();
    auto it = entries.find(id);
    if (it != entries.end())
        it->second.quantity = SaturatingAdd(it->second.quantity, quantity);
    else if (static_lookup::FindGrenade(id) != nullptr)
        entries[id] = PlayerGrenadeData{id, 1, quantity, true};
    else
        engine::Log::Error("[ReceiveGrenade] Invalid id=" + std::to_string(id));
    Save();
}

// Consuming 5 with 3 held leaves 0. The entry stays in the map with its level; only RemoveGrenade
// drops it.
void PlayerGrenadeRecord::Consume(int id, int quantity) {
    if (quantity < 0) {
        engine::Log::Warning("[ConsumeGrenade] Refused negative quantity=" + std::to_string(quantity));
        return;
    }
    auto& entries = Edit();
    auto it = entries.find(id);
    if (it != entries.end())
        it->second.quantity = std::max(0, it->second.quantity - quantity);
    else
        engine::Log::Error("[ConsumeGrenade] Key not found=" + std::to_string(id));
    Save();
}

void PlayerGrenadeRecord::RemoveGrenade(int id) {
    if (Edit().erase(id) == 0) engine::Log::Error("[RemoveGrenade] Invalid id=" + std::to_string(id));
    Save();
}

// Unlike a gun, a repeated melee weapon is never exchanged for gems: it gains levels up to the
// maximum of its upgradeInfo.
void PlayerMeleeWeaponRecord::ReceiveNewMeleeWeapon(int id) {
    const StaticMeleeWeaponData* weapon = static_lookup::FindMeleeWeapon(id);
    if (weapon == nullptr) {
        engine::Log::Error("[ReceiveNewMeleeWeapon] Key not found=" + std::to_string(id));
        return;
    }
    auto& entries = Edit();
    auto owned = entries.find(id);
    if (owned != entries.end()) {
        WeaponDebug("[ReceiveNewMeleeWeapon] Player melee weapons key exist id=" + std::to_string(id) +
                    ", increase level");
        owned->second.level = RaiseByTwo(owned->second.level, static_lookup::MaxLevel(weapon->upgradeInfo));
    } else {
        entries[id] = PlayerMeleeWeaponData{id, 1, true};
    }
    Save();
}

}  // namespace game
