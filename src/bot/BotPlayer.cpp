#include "bot/BotPlayer.h"

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "foundation/StaticValue.h"
#include "gameplay/GameController.h"
#include "gameplay/campaign/CampaignRun.h"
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

std::optional<engine::Vector2> BotPlayer::NearestEnemy(engine::Vector2 from, bool anywhere) const {
    GameController* gc = GameController::Current();
    if (gc == nullptr) return std::nullopt;
    std::optional<engine::Vector2> best;
    gc->ForEachUnit([&](BaseUnit& u) {
        engine::GameObject* root = u.gameObject()->root();
        if (u.isDead || !u.gameObject()->activeInHierarchy() || root == nullptr ||
            !root->CompareTag(StaticValue::TAG_ENEMY))
            return;
        engine::Vector2 d = u.transform().position() - from;
        // Ones up on ledges are passed by: shots from below end in the ledge.
        if ((!anywhere && std::abs(d.x) > kSightX) || d.y > kAboveIgnored || d.y < -kSightY) return;
        if (!best || std::abs(d.x) < std::abs(best->x)) best = d;
    });
    return best;
}

void BotPlayer::Update() {
    namespace N = engine::InputNames;
    engine::ScriptedInput& in = engine::Input::Scripted();
    GameController* gc = GameController::Current();
    auto* soldier = gc != nullptr ? dynamic_cast<BaseUnit*>(gc->Player()) : nullptr;
    if (soldier == nullptr || soldier->isDead) {
        in.SetAxis(N::kHorizontal, 0);
        in.SetButton(N::kFire, false);
        // Before the soldier is in: the booster choice, as the player makes it.
        if (soldier == nullptr) CampaignRun::BotStart();
        return;
    }
    engine::Vector2 feet = soldier->transform().position();
    // No way on for a while (a zone held shut): it goes back for the enemies it left behind.
    if (feet.x > furthestX_ + 0.5f) {
        furthestX_ = feet.x;
        framesSinceProgress_ = 0;
    } else {
        ++framesSinceProgress_;
    }
    float dir = 1, move = 1;
    // In the air it keeps the way it jumped: turning there drops it short of the far side.
    const bool grounded = !!engine::Physics2D::Raycast(feet + engine::Vector2{0, 0.2f}, {0, -1}, 0.5f, SolidMask());
    if (!grounded || jumpWait_ > 0) {
        dir = lastDir_;
    } else if (auto enemy = NearestEnemy(feet, framesSinceProgress_ > kSearchFrames)) {
        dir = enemy->x < -0.3f ? -1.0f : 1.0f;
        // Facing follows the stick only while it steers: once turned, standing keeps the aim.
        const bool facing = soldier->IsFacingRight() == (dir > 0);
        // Standing is for a clear shot; behind a wall it goes on (and over it).
        const bool clear = !engine::Physics2D::Raycast(feet + engine::Vector2{0, 0.9f}, {dir, 0},
                                                       std::abs(enemy->x), SolidMask());
        // Too close (or underfoot) the shots pass over it: it steps back to shooting distance.
        const float dx = std::abs(enemy->x);
        if (dx < kTooClose)
            dir = enemy->x < 0 ? 1.0f : -1.0f;
        else if (dx < kHoldRange && facing && clear && std::abs(enemy->y) < kSameLevel)
            move = 0;
    }
    lastDir_ = dir;
    in.SetAxis(N::kHorizontal, dir * move);
    in.SetAxis(N::kVertical, 0);
    in.SetButton(N::kFire, fireContinuously);
    if (move == 0) {
        stuckFrames_ = 0;
        return;
    }

    if (std::abs(feet.x - lastX_) > 0.01f) {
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
