#pragma once
// The player's guns, grenades and melee weapons.
#include <map>

namespace game {

struct PlayerGunData {
    int id = 0;
    int level = 1;
    int ammo = 0;  // special guns only
    bool isNew = false;
};

class _PlayerGunData : public std::map<int, PlayerGunData> {
public:
    // A gun not owned arrives at level 1 (a special gun with its level-1 ammunition); one
    // already owned is exchanged for gems when it has a gem value, else gains 2 levels.
    void ReceiveNewGun(int id);
    int GetGunAmmo(int id) const;
    void SetGunAmmo(int id, int ammo);
    int GetGunLevel(int id) const;
    void IncreaseGunLevel(int id);
    void SetNew(int id, bool isNew);
    int GetNumberOfNormalGun() const;
    int GetNumberOfSpecialGun() const;
    void Save();
};

struct PlayerGrenadeData {
    int id = 0;
    int level = 1;
    int quantity = 0;
    bool isNew = false;
};

class _PlayerGrenadeData : public std::map<int, PlayerGrenadeData> {
public:
    int GetGrenadeLevel(int id) const;
    int GetQuantityHave(int id) const;
    void Receive(int id, int quantity);
    void Consume(int id, int quantity);
    void RemoveGrenade(int id);
    void IncreaseGrenadeLevel(int id);
    void SetNew(int id, bool isNew);
    void Save();
};

struct PlayerMeleeWeaponData {
    int id = 0;
    int level = 1;
    bool isNew = false;
};

class _PlayerMeleeWeaponData : public std::map<int, PlayerMeleeWeaponData> {
public:
    void ReceiveNewMeleeWeapon(int id);
    int GetMeleeWeaponLevel(int id) const;
    void IncreaseMeleeWeaponLevel(int id);
    void SetNew(int id, bool isNew);
    void Save();
};

}  // namespace game
