#include "profile/records/PlayerWeaponData.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/RecordJson.h"
#include "profile/records/RecordMath.h"
#include "profile/records/RecordStore.h"
#include "profile/records/StaticLookup.h"

namespace game {

namespace {
constexpr const char* SOUND_PURCHASE_SUCCESS = "sfx_purchase_success";

void Debug(const std::string& text) {
    engine::Log::Info(text);
}

int RaiseByTwo(int level, int maxLevel) {
    return std::clamp(SaturatingAdd(level, 2), 1, maxLevel);
}
}  // namespace

void _PlayerGunData::ReceiveNewGun(int id) {
    const StaticGunData* gun = static_lookup::FindGun(id);
    if (gun == nullptr) {
        engine::Log::Error("[ReceiveNewGun] Key not found=" + std::to_string(id));
        return;
    }
    // A refund changes the resources too: both records land in one flush.
    ProfileSaveBatch batch;
    auto owned = find(id);
    if (owned != end()) {
        if (std::optional<int> gems = static_lookup::GunValueGem(id)) {
            PlayerRecords::Instance().playerResources.ReceiveGem(*gems);
            if (PlayerRecords::playSound) PlayerRecords::playSound(SOUND_PURCHASE_SUCCESS);
            Debug("[ReceiveNewGun] Player guns key exist id=" + std::to_string(id) +
                  ", refund=" + std::to_string(*gems));
        } else {
            owned->second.level = RaiseByTwo(owned->second.level, static_lookup::MaxLevel(gun->upgradeInfo));
            engine::Log::Error("[ReceiveNewGun] ID not in JSON=" + std::to_string(id) + ", increase gun level");
        }
    } else {
        (*this)[id] = PlayerGunData{id, 1, gun->isSpecialGun ? static_lookup::StartAmmo(id) : 0, true};
    }
    Save();
}

int _PlayerGunData::GetGunAmmo(int id) const {
    auto it = find(id);
    if (it == end()) {
        Debug("[GetGunAmmo] Key not found=" + std::to_string(id));
        return 0;
    }
    return it->second.ammo;
}

void _PlayerGunData::SetGunAmmo(int id, int ammo) {
    auto it = find(id);
    if (it == end()) {
        Debug("[SetGunAmmo] Key not found=" + std::to_string(id));
        return;
    }
    it->second.ammo = std::max(0, ammo);
    Save();
}

int _PlayerGunData::GetGunLevel(int id) const {
    auto it = find(id);
    if (it == end()) {
        engine::Log::Error("[GetGunLevel] Key not found=" + std::to_string(id));
        return 1;
    }
    return it->second.level;
}

void _PlayerGunData::IncreaseGunLevel(int id) {
    auto it = find(id);
    if (it == end()) {
        Debug("[IncreaseGunLevel] Key not found=" + std::to_string(id));
        return;
    }
    it->second.level = SaturatingAdd(it->second.level, 1);
    Save();
}

void _PlayerGunData::SetNew(int id, bool isNew) {
    auto it = find(id);
    if (it == end()) {
        Debug("[SetNew] Key not found=" + std::to_string(id));
        return;
    }
    it->second.isNew = isNew;
    Save();
}

int _PlayerGunData::GetNumberOfNormalGun() const {
    return static_cast<int>(std::count_if(begin(), end(), [](const auto& entry) {
        const StaticGunData* gun = static_lookup::FindGun(entry.first);
        return gun != nullptr && !gun->isSpecialGun;
    }));
}

int _PlayerGunData::GetNumberOfSpecialGun() const {
    return static_cast<int>(std::count_if(begin(), end(), [](const auto& entry) {
        const StaticGunData* gun = static_lookup::FindGun(entry.first);
        return gun != nullptr && gun->isSpecialGun;
    }));
}

void _PlayerGunData::Save() {
    RecordStore::Store(ProfileManager::userProfile().playerGunData, RecordJsonText(*this), "PlayerGunData=");
}

int _PlayerGrenadeData::GetGrenadeLevel(int id) const {
    auto it = find(id);
    if (it == end()) {
        engine::Log::Error("[GetGrenadeLevel] Key not found=" + std::to_string(id));
        return 1;
    }
    return it->second.level;
}

int _PlayerGrenadeData::GetQuantityHave(int id) const {
    auto it = find(id);
    if (it == end()) {
        engine::Log::Error("[GetQuantityHave] Dont have grenade id=" + std::to_string(id));
        return 0;
    }
    return it->second.quantity;
}

void _PlayerGrenadeData::Receive(int id, int quantity) {
    if (quantity < 0) {
        engine::Log::Warning("[ReceiveGrenade] Refused negative quantity=" + std::to_string(quantity));
        return;
    }
    auto it = find(id);
    if (it != end())
        it->second.quantity = SaturatingAdd(it->second.quantity, quantity);
    else if (static_lookup::FindGrenade(id) != nullptr)
        (*this)[id] = PlayerGrenadeData{id, 1, quantity, true};
    else
        engine::Log::Error("[ReceiveGrenade] Invalid id=" + std::to_string(id));
    Save();
}

void _PlayerGrenadeData::Consume(int id, int quantity) {
    if (quantity < 0) {
        engine::Log::Warning("[ConsumeGrenade] Refused negative quantity=" + std::to_string(quantity));
        return;
    }
    auto it = find(id);
    if (it != end())
        it->second.quantity = std::max(0, it->second.quantity - quantity);
    else
        engine::Log::Error("[ConsumeGrenade] Key not found=" + std::to_string(id));
    Save();
}

void _PlayerGrenadeData::RemoveGrenade(int id) {
    if (erase(id) == 0) engine::Log::Error("[RemoveGrenade] Invalid id=" + std::to_string(id));
    Save();
}

void _PlayerGrenadeData::IncreaseGrenadeLevel(int id) {
    auto it = find(id);
    if (it == end()) {
        Debug("[IncreaseGrenadeLevel] Key not found=" + std::to_string(id));
        return;
    }
    it->second.level = SaturatingAdd(it->second.level, 1);
    Save();
}

void _PlayerGrenadeData::SetNew(int id, bool isNew) {
    auto it = find(id);
    if (it == end()) {
        Debug("[SetNew] Key not found=" + std::to_string(id));
        return;
    }
    it->second.isNew = isNew;
    Save();
}

void _PlayerGrenadeData::Save() {
    RecordStore::Store(ProfileManager::userProfile().playerGrenadeData, RecordJsonText(*this), "PlayerGrenadeData=");
}

void _PlayerMeleeWeaponData::ReceiveNewMeleeWeapon(int id) {
    const StaticMeleeWeaponData* weapon = static_lookup::FindMeleeWeapon(id);
    if (weapon == nullptr) {
        engine::Log::Error("[ReceiveNewMeleeWeapon] Key not found=" + std::to_string(id));
        return;
    }
    auto owned = find(id);
    if (owned != end()) {
        Debug("[ReceiveNewMeleeWeapon] Player melee weapons key exist id=" + std::to_string(id) + ", increase level");
        owned->second.level = RaiseByTwo(owned->second.level, static_lookup::MaxLevel(weapon->upgradeInfo));
    } else {
        (*this)[id] = PlayerMeleeWeaponData{id, 1, true};
    }
    Save();
}

int _PlayerMeleeWeaponData::GetMeleeWeaponLevel(int id) const {
    auto it = find(id);
    if (it == end()) {
        engine::Log::Error("[GetMeleeWeaponLevel] Key not found=" + std::to_string(id));
        return 1;
    }
    return it->second.level;
}

void _PlayerMeleeWeaponData::IncreaseMeleeWeaponLevel(int id) {
    auto it = find(id);
    if (it == end()) {
        Debug("[IncreaseMeleeWeaponLevel] Key not found=" + std::to_string(id));
        return;
    }
    it->second.level = SaturatingAdd(it->second.level, 1);
    Save();
}

void _PlayerMeleeWeaponData::SetNew(int id, bool isNew) {
    auto it = find(id);
    if (it == end()) {
        Debug("[SetNew] Key not found=" + std::to_string(id));
        return;
    }
    it->second.isNew = isNew;
    Save();
}

void _PlayerMeleeWeaponData::Save() {
    RecordStore::Store(ProfileManager::userProfile().playerMeleeWeaponData, RecordJsonText(*this),
                       "PlayerMeleeWeaponData=");
}

}  // namespace game
