#pragma once
// Where the game finds the template, image and icon of a weapon, soldier, rank, skill, enemy
// or reward. Images are cached per kind for the process; drawing is elsewhere, so the actual
// loading of a picture is a hook (by default: the image resource exists).
#include <functional>
#include <memory>
#include <string>

#include "foundation/GameEnums.h"
#include "foundation/ProgressionEnums.h"

namespace game {

// A loaded picture, as far as this module is concerned.
struct GameSprite {
    std::string resourcePath;
};
using SpritePtr = std::shared_ptr<const GameSprite>;

class GameResourcesUtils {
public:
    using SpriteLoader = std::function<SpritePtr(const std::string& resourcePath)>;

    // Template paths (not cached).
    static std::string GetDevazPrefab(int id);
    static std::string GetGunPrefab(int id);
    static std::string GetGrenadePrefab(int id);
    static std::string GetMeleeWeaponPrefab(int id);

    // Images, cached only when found.
    static SpritePtr GetGunImage(int id);
    static SpritePtr GetGrenadeImage(int id);
    static SpritePtr GetMeleeWeaponImage(int id);
    static SpritePtr GetRankImage(int level);
    static SpritePtr GetTournamentRankImage(int index);
    static SpritePtr GetSkillLockImage(int id);
    static SpritePtr GetSkillUnlockImage(int id);
    // "Sprites/Enemy Icon/<id>-<map>", else "Sprites/Enemy Icon/<id>"; cached under "<id>-<map>".
    static SpritePtr GetEnemyImage(int id, MapType map);
    // Cached also when there is none, so a type without an icon is looked up once.
    static SpritePtr GetRewardImage(RewardType type);
    // "reward_coin" ...; empty for a type without an icon.
    static std::string RewardIconName(RewardType type);

    // Replaces the picture loader (the drawing layer sets its own); empty restores the default.
    static void SetSpriteLoader(SpriteLoader loader);
    // Empties every image cache (tests).
    static void ClearCaches();
};

}  // namespace game
