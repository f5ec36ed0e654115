#include "units/CombatServices.h"

namespace game {

namespace {
CombatServices*& Slot() {
    static CombatServices* current = nullptr;
    return current;
}
}  // namespace

CombatServices& CombatServices::Current() {
    static CombatServices defaults;
    return Slot() != nullptr ? *Slot() : defaults;
}
void CombatServices::SetCurrent(CombatServices* services) {
    Slot() = services;
}
void CombatServices::ClearCurrent(const CombatServices* services) {
    if (Slot() == services) Slot() = nullptr;
}

}  // namespace game
