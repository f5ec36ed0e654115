#pragma once
// What every spawner of a level does the same way: who counts as the soldier touching a trigger,
// the levels and bounties of spawned units, taking an enemy from its template's pool and
// activating it, and the straight walk out of a door.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class BaseEnemy;

class SpawnRules {
public:
    // A collider whose topmost parent carries the tag "Player".
    static bool IsSoldier(const engine::Collider2D& other);
    // The campaign enemy level of the stage being played.
    static int StageEnemyLevel();
    // `levelInNormal`, +2 on Hard and +7 on Crazy in the campaign, kept within 1..20.
    static int BossLevel(int levelInNormal);
    // In the campaign the stage's coin drop x 0.1 / units, rounded half to even; 0 elsewhere.
    static int BountyPerUnit(int totalUnits);
    // An enemy of the template from its pool, made invisible when asked, activated with the
    // template's id; null when the template cannot be made.
    static BaseEnemy* Activate(const std::string& templatePath, int level, engine::Vector2 position,
                               bool invisible = false);
    // A uniformly chosen template; empty for an empty list.
    static std::string Pick(const std::vector<std::string>& templates);
    // Walks the unit to `target` in a straight line over `duration` seconds: no physics, its
    // behaviour and sensors off, immortal when asked, facing the way it walks, playing its move.
    // At the end a unit still alive gets them back and `done` runs.
    static void Walk(BaseEnemy& unit, engine::Vector2 target, float duration, bool immortal,
                     std::function<void(BaseEnemy&)> done = {});
};

}  // namespace game
