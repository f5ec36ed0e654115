#pragma once
// Friend and foe by tag. The soldier's projectiles hit the unit of a struck enemy body part or
// destructible obstacle, else the unit at the root of a struck object whose root is an enemy;
// enemy projectiles hit the unit at the root of a struck object whose root is the player.
namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class BaseUnit;

class VictimRules {
public:
    static BaseUnit* PlayerSide(const engine::GameObject* struck);
    static BaseUnit* EnemySide(const engine::GameObject* struck);
    // The registered unit of the object itself / of its topmost parent; null when none.
    static BaseUnit* UnitOf(const engine::GameObject* object);
    static BaseUnit* UnitOfRoot(const engine::GameObject* object);
    static const engine::GameObject* Root(const engine::GameObject* object);
};

}  // namespace game
