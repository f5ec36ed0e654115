#pragma once
// The soldier's buttons as the bus events the soldier listens to: jump, fire (press and
// release), grenade, switch gun and auto-fire. It reads the named input buttons, so the
// keyboard, a gamepad, the on-screen controls and the bot all reach the soldier the same way.
#include "engine/core/Component.h"

namespace game {

class DevazButtons : public engine::Component {
public:
    void Update() override;
    std::string_view TypeName() const override { return "DevazButtons"; }
};

}  // namespace game
