#pragma once
// What a boss asks of the HUD's boss panel: its icon and its health bar. The run's HUD provides
// one to its scene; without one the calls go nowhere. Tests and tools may provide their own.
#include "engine/core/SceneManager.h"

namespace game {

class BossPanel : public engine::SceneProvided<BossPanel> {
public:
    virtual ~BossPanel() = default;
    virtual void SetIconBoss(int /*bossId*/) {}
    virtual void UpdateHP(float /*fraction*/) {}
};

}  // namespace game
