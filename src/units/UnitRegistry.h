#pragma once
// The lookup from a scene object to the live unit registered under it, and the walk over the
// active units. The game controller implements it for a run and provides itself to its scene; projectiles,
// blasts and sensors only ever see this interface, so the weapons need not know the run.
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseUnit;

class UnitRegistry {
public:
    virtual ~UnitRegistry() = default;
    // The live unit registered under exactly this object; null when none.
    virtual BaseUnit* GetUnit(const engine::GameObject* object) const = 0;
    // Every live registered unit in table order. The walk must stay safe when `fn` makes units
    // leave the table.
    virtual void ForEachUnit(const std::function<void(BaseUnit&)>& fn) const = 0;

    // The registry provided to the running scene; null when none is.
    static UnitRegistry* Current();
    // Provides `registry` to the active scene, which forgets it when it unloads.
    static void SetCurrent(UnitRegistry* registry);
    // Withdraws it, only when it is the one provided (a controller leaving its scene).
    static void ClearCurrent(const UnitRegistry* registry);
};

// A plain table, for tools and tests and as a fallback: keyed by object, kept in insertion order.
class SimpleUnitRegistry : public UnitRegistry {
public:
    void AddUnit(BaseUnit* unit);
    void RemoveUnit(BaseUnit* unit);
    void Clear() { units_.clear(); }
    BaseUnit* GetUnit(const engine::GameObject* object) const override;
    void ForEachUnit(const std::function<void(BaseUnit&)>& fn) const override;
    size_t Count() const;

private:
    std::vector<engine::Handle<BaseUnit>> units_;
};

}  // namespace game
