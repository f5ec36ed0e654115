#pragma once
// The player's guns, grenades and melee weapons: one weapon record per kind, by weapon id.
#include <map>

#include "profile/records/Record.h"

namespace game {

struct PlayerGunData {
    int id = 0;
    int level = 1;
    int ammo = 0;  // special guns only
    bool isNew = false;
    bool operator==(const PlayerGunData&) const = default;
};

struct PlayerGrenadeData {
    int id = 0;
    int level = 1;
    int quantity = 0;
    bool isNew = false;
    bool operator==(const PlayerGrenadeData&) const = default;
};

struct PlayerMeleeWeaponData {
    int id = 0;
    int level = 1;
    bool isNew = false;
    bool operator==(const PlayerMeleeWeaponData&) const = default;
};

// Where each kind is stored; `kKind` names the kind in the log lines ("[GetGunLevel] ...").
struct PlayerGunSlot {
    static constexpr const char* kKind = "Gun";
    static void Save(const std::map<int, PlayerGunData>& entries);
};
struct PlayerGrenadeSlot {
    static constexpr const char* kKind = "Grenade";
    static void Save(const std::map<int, PlayerGrenadeData>& entries);
};
struct PlayerMeleeWeaponSlot {
    static constexpr const char* kKind = "MeleeWeapon";
    static void Save(const std::map<int, PlayerMeleeWeaponData>& entries);
};

// What every kind of weapon shares: a level and the "new" mark of each owned weapon.
template <class Entry, class Slot>
class PlayerWeaponRecord : public Record<std::map<int, Entry>, Slot> {
public:
    // The owned weapon's level; 1 when it is not owned (logged).
    int GetLevel(int id) const;
    // One level up (saturating); a weapon not owned is left alone.
    void IncreaseLevel(int id);
    void SetNew(int id, bool isNew);
};

extern template class PlayerWeaponRecord<PlayerGunData, PlayerGunSlot>;
extern template class PlayerWeaponRecord<PlayerGrenadeData, PlayerGrenadeSlot>;
extern template class PlayerWeaponRecord<PlayerMeleeWeaponData, PlayerMeleeWeaponSlot>;

// What receiving a gun did, for the screen that shows it (a refund plays the purchase sound).
enum class GunReceipt { Added, Refunded, Raised, Unknown };

class PlayerGunRecord : public PlayerWeaponRecord<PlayerGunData, PlayerGunSlot> {
public:
    // A gun not owned arrives at level 1 (a special gun with its level-1 ammunition); one
    // already owned is exchanged for gems when it has a gem value, else gains 2 levels.
    GunReceipt ReceiveNewGun(int id);
    int GetGunAmmo(int id) const;
    void SetGunAmmo(int id, int ammo);
    int GetNumberOfNormalGun() const;
    int GetNumberOfSpecialGun() const;
};

class PlayerGrenadeRecord : public PlayerWeaponRecord<PlayerGrenadeData, PlayerGrenadeSlot> {
public:
    int GetQuantityHave(int id) const;
    void Receive(int id, int quantity);
    void Consume(int id, int quantity);
    void RemoveGrenade(int id);
};

class PlayerMeleeWeaponRecord : public PlayerWeaponRecord<PlayerMeleeWeaponData, PlayerMeleeWeaponSlot> {
public:
    // A weapon not owned arrives at level 1; one already owned gains 2 levels.
    void ReceiveNewMeleeWeapon(int id);
};

}  // namespace game
