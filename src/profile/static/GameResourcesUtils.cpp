/*
 * Turns ids and enum values into resource paths, and paths into shared sprites. An image request
 * looks in the cache for its kind first, and on a miss goes through LoadSprite, which uses the
 * installed hook or else the default existence check. The caches and the hook are function-local
 * statics, so they last for the process and are shared by all callers. None of this takes a lock,
 * so calls from several threads need their own ordering.
 */
#include "profile/static/GameResourcesUtils.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "foundation/StaticValue.h"

namespace game {

namespace {

// Returns a reference so that SetSpriteLoader can assign through it. The function starts out
// empty, which selects the default path in LoadSprite.
GameResourcesUtils::SpriteLoader& Loader() {
    static GameResourcesUtils::SpriteLoader loader;
    return loader;
}

// An installed loader decides alone: its result is returned even when null, and the existence
// check is not run. The default builds a sprite that carries only its path.
SpritePtr LoadSprite(const std::string& path) {
    if (Loader()) return Loader()(path);
    if (!engine::Resources::Exists(path, engine::ResourceKind::Image)) return nullptr;
    return std::make_shared<GameSprite>(GameSprite{path});
}

// Each kind has a map of its own because the ids overlap: gun 1 and grenade 1 are different
// pictures. Enemy keys are strings since they combine an id with a map.
struct Caches {
    std::map<int, SpritePtr> gun, grenade, melee, rank, tournamentRank, skillLock, skillUnlock;
    std::map<std::string, SpritePtr> enemy;
    std::map<RewardType, SpritePtr> reward;
};

Caches& Cache() {
    static Caches caches;
    return caches;
}

// Loads `folder + key` once it is found; a miss is tried again next time (it may be added).
SpritePtr Cached(std::map<int, SpritePtr>& cache, const char* folder, int key) {
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    SpritePtr sprite = LoadSprite(folder + std::to_string(key));
    // Storing a null here would make the miss permanent, because the lookup above returns whatever
    // it finds.
    if (sprite) cache.emplace(key, sprite);
    return sprite;
}

}  // namespace

// The prefab methods only join folder, prefix and id, so id 3 ends in "devaz_3". Nothing checks
// that the resource exists.
std::string GameResourcesUtils::GetDevazPrefab(int id) {
    return std::string(StaticValue::PATH_DEVAZ) + "devaz_" + std::to_string(id);
}
std::string GameResourcesUtils::GetGunPrefab(int id) {
    return std::string(StaticValue::PATH_GUN) + "gun_" + std::to_string(id);
}
std::string GameResourcesUtils::GetGrenadePrefab(int id) {
    return std::string(StaticValue::PATH_GRENADE) + "grenade_" + std::to_string(id);
}
std::string GameResourcesUtils::GetMeleeWeaponPrefab(int id) {
    return std::string(StaticValue::PATH_MELEE_WEAPON) + "melee_weapon_" + std::to_string(id);
}

SpritePtr GameResourcesUtils::GetGunImage(int id) {
    return Cached(Cache().gun, StaticValue::PATH_SPRITE_GUN, id);
}
SpritePtr GameResourcesUtils::GetGrenadeImage(int id) {
    return Cached(Cache().grenade, StaticValue::PATH_SPRITE_GRENADE, id);
}
SpritePtr GameResourcesUtils::GetMeleeWeaponImage(int id) {
    return Cached(Cache().melee, StaticValue::PATH_SPRITE_MELEE_WEAPON, id);
}
SpritePtr GameResourcesUtils::GetRankImage(int level) {
    return Cached(Cache().rank, StaticValue::PATH_SPRITE_RANK_ICON, level);
}
// Kept apart from the rank cache, since a tournament index and a rank level can be the same number
// but use different folders.
SpritePtr GameResourcesUtils::GetTournamentRankImage(int index) {
    return Cached(Cache().tournamentRank, StaticValue::PATH_SPRITE_TOURNAMENT_RANK_ICON, index);
}
SpritePtr GameResourcesUtils::GetSkillLockImage(int id) {
    return Cached(Cache().skillLock, StaticValue::PATH_SPRITE_SKILL_LOCK, id);
}
SpritePtr GameResourcesUtils::GetSkillUnlockImage(int id) {
    return Cached(Cache().skillUnlock, StaticValue::PATH_SPRITE_SKILL_UNLOCK, id);
}

SpritePtr GameResourcesUtils::GetEnemyImage(int id, MapType map) {
    // The map goes in as its enum number: enemy 12 on the map numbered 2 gives "12-2". Renumbering
    // MapType would therefore change which files are found.
    std::string key = std::to_string(id) + "-" + std::to_string(static_cast<int>(map));
    auto& cache = Cache().enemy;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const std::string folder = StaticValue::PATH_SPRITE_ENEMY_ICON;
    SpritePtr sprite = LoadSprite(folder + key);
    // With no "12-2" picture the plain "12" is tried. It is then cached under "12-2", so a map
    // picture added later is not seen until ClearCaches.
    if (!sprite) sprite = LoadSprite(folder + std::to_string(id));
    if (!sprite) {
        // The miss is not cached, so each further request searches again and logs this line again.
        engine::Log::Info("Enemy " + std::to_string(id) + " has no icon in path " + folder);
        return nullptr;
    }
    cache.emplace(key, sprite);
    return sprite;
}

// The names must match the picture files letter for letter, including the capital H in
// "reward_gun_scar_H". A new RewardType without a case here falls to the empty name and has no
// icon.
std::string GameResourcesUtils::RewardIconName(RewardType type) {
    switch (type) {
        case RewardType::Coin:
            return "reward_coin";
        case RewardType::Gem:
            return "reward_gem";
        case RewardType::Exp:
            return "reward_exp";
        case RewardType::Medal:
            return "reward_medal";
        case RewardType::TournamentTicket:
            return "reward_tournament_ticket";
        case RewardType::BoosterHp:
            return "reward_booster_hp";
        case RewardType::BoosterDamage:
            return "reward_booster_damage";
        case RewardType::BoosterCoinMagnet:
            return "reward_booster_coin_magnet";
        case RewardType::BoosterSpeed:
            return "reward_booster_speed";
        case RewardType::BoosterCritical:
            return "reward_booster_critical";
        case RewardType::GunM4:
            return "reward_gun_m4";
        case RewardType::GunSpread:
            return "reward_gun_spread";
        case RewardType::GunScarH:
            return "reward_gun_scar_H";
        case RewardType::GunBullpup:
            return "reward_gun_bullpup";
        case RewardType::GunKamePower:
            return "reward_gun_kame_power";
        case RewardType::GunSniperRifle:
            return "reward_gun_sniper_rifle";
        case RewardType::GunTeslaMini:
            return "reward_gun_tesla_mini";
        case RewardType::GunLaser:
            return "reward_gun_laser";
        case RewardType::GunFlame:
            return "reward_gun_flame";
        case RewardType::GrenadeF1:
            return "reward_grenade_f1";
        case RewardType::GrenadeTet:
            return "reward_grenade_tet";
        case RewardType::MeleeWeaponPan:
            return "reward_melee_weapon_pan";
        case RewardType::MeleeWeaponGuitar:
            return "reward_melee_weapon_guitar";
        default:
            return {};
    }
}

SpritePtr GameResourcesUtils::GetRewardImage(RewardType type) {
    auto& cache = Cache().reward;
    if (auto it = cache.find(type); it != cache.end()) return it->second;
    std::string name = RewardIconName(type);
    // An empty name never reaches the loader; otherwise it would be asked for the bare folder
    // path.
    SpritePtr sprite = name.empty() ? nullptr : LoadSprite("Sprites/Reward Icon/" + name);
    // A null result is stored too, so a reward picture that becomes available later shows up only
    // after ClearCaches.
    cache.emplace(type, sprite);
    return sprite;
}

// Sprites already cached stay as the earlier loader made them; call ClearCaches as well if they
// must come from the new one.
void GameResourcesUtils::SetSpriteLoader(SpriteLoader loader) {
    Loader() = std::move(loader);
}

// Drops only the caches' own references: a sprite still held elsewhere lives on through its shared
// pointer. The installed loader is kept.
void GameResourcesUtils::ClearCaches() {
    Cache() = Caches{};
}

}  // namespace game
