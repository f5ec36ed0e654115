/*
 * Finds the services through the scene manager. With none provided, Current() gives the neutral
 * defaults, so callers get a usable reference without a null test.
 */
#include "units/CombatServices.h"

#include "engine/core/SceneManager.h"

namespace game {

CombatServices& CombatServices::Current() {
    return engine::SceneManager::ProvidedOrDefault<CombatServices>();
}
void CombatServices::SetCurrent(CombatServices* services) {
    engine::SceneManager::Provide<CombatServices>(services);
}
void CombatServices::ClearCurrent(const CombatServices* services) {
    engine::SceneManager::Withdraw<CombatServices>(services);
}

}  // namespace game
