// BaseEnemy, its movement: facing, impulses under the speed cap, and the obstacle, ledge and jump probes.
#include "enemies/BaseEnemy.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "enemies/EnemyPools.h"
#include "enemies/EnemyRoster.h"
#include "enemies/EnemySensor.h"
#include "enemies/EnemyServices.h"
#include "enemies/ItemDropController.h"
#include "enemies/ItemDropRules.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/JsonUtil.h"
#include "engine/tween/Tween.h"
#include "foundation/EventDispatcherExtension.h"
#include "foundation/StaticValue.h"
#include "level/CameraFollow.h"
#include "level/MapData.h"
#include "units/CombatServices.h"
#include "units/DebuffRules.h"
#include "units/UnitDieData.h"
#include "units/UnitRegistry.h"

namespace game {

// ---- movement ----

bool BaseEnemy::IsFacingRight() const {
    engine::SkeletonAnimation* sk = skeletonAnimation();
    return sk != nullptr ? !sk->flipX() : !transform().flipped();
}

void BaseEnemy::Move() {
    engine::Rigidbody2D* rb = Rigid();
    if (rb == nullptr) return;
    float limit = stats.moveSpeed * (isRunning ? kRunSpeedFactor : 1.0f);
    if (!(limit > 0)) return;
    bool right = IsFacingRight();
    rb->AddForce(right ? moveForce : -moveForce, engine::ForceMode2D::Impulse);
    engine::Vector2 v = rb->velocity();
    if (v.x > limit || v.x < -limit) rb->SetVelocity({right ? stats.moveSpeed : -stats.moveSpeed, v.y});
}

void BaseEnemy::CheckAllowMovePatrol() {
    engine::GameObject* front = frontCheckPoint();
    if (front == nullptr) {
        isNotAllowMoveForward = false;
        return;
    }
    engine::Vector2 from = front->transform().position();
    engine::Vector2 ahead = from + front->transform().right() * kProbeLength;
    bool blocked = static_cast<bool>(engine::Physics2D::Linecast(from, ahead, layerMaskCheckObstacle));
    bool groundAhead = true;
    if (engine::GameObject* ground = groundCheckPoint())
        groundAhead = static_cast<bool>(
            engine::Physics2D::Linecast(from, ground->transform().position(), layerMaskCheckObstacle));
    isNotAllowMoveForward = blocked || !groundAhead;
}

void BaseEnemy::GetCloseToTarget() {
    BaseUnit* t = Target();
    if (!canMove || t == nullptr || !flagGetCloseToTarget) return;
    auto stop = [this] {
        if (flagMove) {
            flagMove = false;
            PlayAnimationIdle();
        }
    };
    engine::GameObject* front = frontCheckPoint();
    bool jumpHit = false, groundAhead = true;
    if (front != nullptr) {
        engine::Vector2 from = front->transform().position();
        jumpHit = static_cast<bool>(engine::Physics2D::Linecast(
            from, from + front->transform().right() * kProbeLength, layerMaskCheckJump));
        if (engine::GameObject* ground = groundCheckPoint())
            groundAhead = static_cast<bool>(
                engine::Physics2D::Linecast(from, ground->transform().position(), layerMaskCheckObstacle));
    }
    if (jumpHit) {
        if (!canJump) {
            stop();
        } else if (flagJumpPassObstacle || !groundAhead) {
            Move();
        } else {
            flagJumpPassObstacle = true;
            if (engine::Rigidbody2D* rb = Rigid()) rb->AddForce(jumpForce, engine::ForceMode2D::Impulse);
            DelayAction([this] { flagJumpPassObstacle = false; }, kJumpResetDelay);
            Move();
        }
        return;
    }
    if (flagJumpPassObstacle) return;
    float dx = std::fabs(t->transform().position().x - transform().position().x);
    if (isNotAllowMoveForward || dx < kApproachStopDistance) {
        stop();
        return;
    }
    if (!flagMove) {
        flagMove = true;
        PlayAnimationMoveFast();
    }
    Move();
}

void BaseEnemy::CheckAllowAttackTarget() {
    BaseUnit* t = Target();
    if (t == nullptr) return;
    engine::Vector2 from = BodyCenterPoint().position();
    engine::Vector2 to{t->BodyCenterPoint().position().x, from.y};
    isAllowAttackTarget = !engine::Physics2D::Linecast(from, to, layerMaskCheckObstacle);
}

bool BaseEnemy::IsTargetInCloseRange() const {
    BaseUnit* t = Target();
    return t != nullptr && std::fabs(t->transform().position().x - transform().position().x) <= closeUpRange;
}

void BaseEnemy::UpdateDirection() {
    engine::SkeletonAnimation* sk = skeletonAnimation();
    if (sk != nullptr) {
        float x = transform().position().x;
        if (BaseUnit* t = Target()) {
            sk->SetFlipX(t->transform().position().x < x);
        } else if (canMove && std::fabs(destinationMove.x - x) > kArriveDistance) {
            sk->SetFlipX(destinationMove.x < x);
        }
    }
    UpdateTransformPoints();
}

void BaseEnemy::UpdateTransformPoints() {
    if (engine::GameObject* g = groupTransformPoints()) g->transform().SetLocalFlip(!IsFacingRight());
}

}  // namespace game
