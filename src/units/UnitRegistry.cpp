/*
 * Provides the scene's registry and a simple table implementing it. The table stores handles, so a
 * destroyed unit reads as absent even while its entry remains. Lookups and walks skip such
 * entries, and RemoveUnit sweeps them out.
 */
#include "units/UnitRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "units/BaseUnit.h"

namespace game {

UnitRegistry* UnitRegistry::Current() {
    return engine::SceneManager::Provided<UnitRegistry>();
}
void UnitRegistry::SetCurrent(UnitRegistry* registry) {
    engine::SceneManager::Provide<UnitRegistry>(registry);
}
void UnitRegistry::ClearCurrent(const UnitRegistry* registry) {
    engine::SceneManager::Withdraw<UnitRegistry>(registry);
}

void SimpleUnitRegistry::AddUnit(BaseUnit* unit) {
    if (unit == nullptr) return;
    engine::Handle<BaseUnit> h(unit);
    // A unit added twice keeps its first place, so a walk visits it once.
    if (std::find(units_.begin(), units_.end(), h) == units_.end()) units_.push_back(h);
}

void SimpleUnitRegistry::RemoveUnit(BaseUnit* unit) {
    engine::Handle<BaseUnit> h(unit);
    // Null or an unknown unit is accepted; the stale entries are still swept out.
    std::erase_if(units_, [&](const engine::Handle<BaseUnit>& u) { return u == h || !u.IsValid(); });
}

BaseUnit* SimpleUnitRegistry::GetUnit(const engine::GameObject* object) const {
    if (object == nullptr) return nullptr;
    // The match is on the exact object: a child of a unit's object finds nothing. The search is
    // linear in the number of entries.
    for (const auto& h : units_)
        if (BaseUnit* u = h.Get(); u != nullptr && u->gameObject() == object) return u;
    return nullptr;
}

void SimpleUnitRegistry::ForEachUnit(const std::function<void(BaseUnit&)>& fn) const {
    // A snapshot: units leaving during the walk are skipped by their handles.
    std::vector<engine::Handle<BaseUnit>> snapshot = units_;
    // Units added by fn are not visited in this walk.
    for (const auto& h : snapshot)
        if (BaseUnit* u = h.Get()) fn(*u);
}

size_t SimpleUnitRegistry::Count() const {
    // Counts valid handles, since the vector's size may include stale entries.
    return static_cast<size_t>(std::count_if(units_.begin(), units_.end(), [](const auto& h) { return h.IsValid(); }));
}

}  // namespace game
