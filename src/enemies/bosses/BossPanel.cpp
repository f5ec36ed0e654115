#include "enemies/bosses/BossPanel.h"

namespace game {

namespace {
BossPanel* g_current = nullptr;
}

BossPanel& BossPanel::Current() {
    static BossPanel none;
    return g_current != nullptr ? *g_current : none;
}

void BossPanel::SetCurrent(BossPanel* panel) { g_current = panel; }

void BossPanel::ClearCurrent(const BossPanel* panel) {
    if (g_current == panel) g_current = nullptr;
}

}  // namespace game
