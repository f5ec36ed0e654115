#include "bot/BotPlayer.h"

#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "foundation/StaticValue.h"
#include "gameplay/GameController.h"
#include "units/BaseUnit.h"

namespace game {

namespace {
int SolidMask() {
    return engine::Layers::Mask(StaticValue::LAYER_GROUND()) | engine::Layers::Mask(StaticValue::LAYER_OBSTACLE());
}
}  // namespace

bool BotPlayer::WallAhead(engine::Vector2 feet, float dir) const {
    for (float h : {0.35f, 0.9f}) {
        if (engine::Physics2D::Raycast(feet + engine::Vector2{0, h}, {dir, 0}, kLookAhead, SolidMask())) return true;
    }
    return false;
}

bool BotPlayer::GapAhead(engine::Vector2 feet, float dir) const {
    engine::Vector2 from = feet + engine::Vector2{dir * kGapAhead, 0.3f};
    return !engine::Physics2D::Raycast(from, {0, -1}, 2.5f, SolidMask());
}

void BotPlayer::Update() {
    namespace N = engine::InputNames;
    engine::ScriptedInput& in = engine::Input::Scripted();
    GameController* gc = GameController::Current();
    auto* soldier = gc != nullptr ? dynamic_cast<BaseUnit*>(gc->Player()) : nullptr;
    if (soldier == nullptr || soldier->isDead) {
        in.SetAxis(N::kHorizontal, 0);
        in.SetButton(N::kFire, false);
        return;
    }
    const float dir = 1;
    in.SetAxis(N::kHorizontal, dir);
    in.SetAxis(N::kVertical, 0);
    in.SetButton(N::kFire, fireContinuously);

    engine::Vector2 feet = soldier->transform().position();
    if (feet.x > lastX_ + 0.01f) {
        stuckFrames_ = 0;
        lastX_ = feet.x;
    } else {
        ++stuckFrames_;
    }
    if (jumpWait_ > 0) {
        --jumpWait_;
        return;
    }
    if (WallAhead(feet, dir) || GapAhead(feet, dir) || stuckFrames_ > kStuckFrames) {
        in.Tap(N::kJump);
        jumpWait_ = 12;
        stuckFrames_ = 0;
    }
}

}  // namespace game
