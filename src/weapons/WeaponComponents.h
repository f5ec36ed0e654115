#pragma once
// Registers every gun, projectile, muzzle and effect kind with the template loader, one line
// per kind, under the names the templates use ("GunUzi", "BulletUzi", "LaserByGun"...).
namespace game {

void RegisterWeaponComponents();

}  // namespace game
