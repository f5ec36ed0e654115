#pragma once
// The P100's shot: its sprite spins about the screen axis.
#include "weapons/BaseBullet.h"

namespace game {

class BulletP100 : public BaseBullet {
public:
    static constexpr float kSpinDegreesPerSecond = 1000;
    std::string spriteChild = "Sprite";

    void Move() override;
    void Configure(const engine::Json& fields) override;
};

}  // namespace game
