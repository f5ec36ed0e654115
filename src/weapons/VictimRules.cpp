/*
 * Decides which unit a touched object stands for, by comparing tags and then asking the unit
 * registry. Tags on the object itself are tested before those on its root, and a missing object,
 * registry or registration ends in null.
 */
#include "weapons/VictimRules.h"

#include "engine/core/GameObject.h"
#include "foundation/StaticValue.h"
#include "units/BaseUnit.h"
#include "units/UnitRegistry.h"

namespace game {

const engine::GameObject* VictimRules::Root(const engine::GameObject* object) {
    if (object == nullptr) return nullptr;
    while (object->parent() != nullptr) object = object->parent();
    return object;
}

BaseUnit* VictimRules::UnitOf(const engine::GameObject* object) {
    UnitRegistry* registry = UnitRegistry::Current();
    return registry && object ? registry->GetUnit(object) : nullptr;
}

BaseUnit* VictimRules::UnitOfRoot(const engine::GameObject* object) {
    return UnitOf(Root(object));
}

BaseUnit* VictimRules::PlayerSide(const engine::GameObject* struck) {
    if (struck == nullptr) return nullptr;
    // These parts are looked up by themselves, without falling back to the root: an unregistered
    // body part yields null even under an enemy root.
    if (struck->CompareTag(StaticValue::TAG_ENEMY_BODY_PART) ||
        struck->CompareTag(StaticValue::TAG_DESTRUCTIBLE_OBSTACLE))
        return UnitOf(struck);
    const engine::GameObject* root = Root(struck);
    if (root->CompareTag(StaticValue::TAG_ENEMY)) return UnitOf(root);
    return nullptr;
}

BaseUnit* VictimRules::EnemySide(const engine::GameObject* struck) {
    // Only the root's tag matters, so any child of the player leads to the player's unit.
    const engine::GameObject* root = Root(struck);
    if (root != nullptr && root->CompareTag(StaticValue::TAG_PLAYER)) return UnitOf(root);
    return nullptr;
}

}  // namespace game
