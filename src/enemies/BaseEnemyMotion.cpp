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
    // The skeleton's flip decides when there is one, and the transform's flip is the fallback.
    // Movement, the chase direction and the mirrored probe points all rely on this answer.
    engine::SkeletonAnimation* sk = skeletonAnimation();
    return sk != nullptr ? !sk->flipX() : !transform().flipped();
}

void BaseEnemy::Move() {
    engine::Rigidbody2D* rb = Rigid();
    if (rb == nullptr) return;
    float limit = stats.moveSpeed * (life_.motion.isRunning ? kRunSpeedFactor : 1.0f);
    // Written as a negated comparison so that a NaN speed is refused along with zero and negative
    // ones.
    if (!(limit > 0)) return;
    bool right = IsFacingRight();
    rb->AddForce(right ? settings_.moveForce : -settings_.moveForce, engine::ForceMode2D::Impulse);
    // The velocity is read after the impulse, and its vertical part is passed on unchanged so that
    // the horizontal cap does not cut a jump or a fall.
    engine::Vector2 v = rb->velocity();
    if (v.x > limit || v.x < -limit) rb->SetVelocity({right ? stats.moveSpeed : -stats.moveSpeed, v.y});
}

// Casts one line forward for a wall and one to the ground point for a ledge; either finding
// forbids moving forward. GetCloseToTarget reads the stored flag, so this must run before it for
// the answer to be current. Without a front point the way counts as free.
void BaseEnemy::CheckAllowMovePatrol() {
    engine::GameObject* front = frontCheckPoint();
    if (front == nullptr) {
        life_.motion.isNotAllowMoveForward = false;
        return;
    }
    engine::Vector2 from = front->transform().position();
    engine::Vector2 ahead = from + front->transform().right() * kProbeLength;
    bool blocked = static_cast<bool>(engine::Physics2D::Linecast(from, ahead, settings_.layerMaskCheckObstacle));
    // A unit with no ground point is treated as having ground ahead, so it is not held back by
    // ledges.
    bool groundAhead = true;
    if (engine::GameObject* ground = groundCheckPoint())
        groundAhead = static_cast<bool>(
            engine::Physics2D::Linecast(from, ground->transform().position(), settings_.layerMaskCheckObstacle));
    life_.motion.isNotAllowMoveForward = blocked || !groundAhead;
}

void BaseEnemy::GetCloseToTarget() {
    BaseUnit* t = Target();
    if (!life_.placement.canMove || t == nullptr || !life_.senses.flagGetCloseToTarget) return;
    // Acts on the change from moving to standing, so a unit that already stands keeps whatever its
    // body track is playing.
    auto stop = [this] {
        if (life_.motion.flagMove) {
            life_.motion.flagMove = false;
            PlayAnimationIdle();
        }
    };
    engine::GameObject* front = frontCheckPoint();
    bool jumpHit = false, groundAhead = true;
    if (front != nullptr) {
        engine::Vector2 from = front->transform().position();
        jumpHit = static_cast<bool>(engine::Physics2D::Linecast(from, from + front->transform().right() * kProbeLength,
                                                                settings_.layerMaskCheckJump));
        if (engine::GameObject* ground = groundCheckPoint())
            groundAhead = static_cast<bool>(
                engine::Physics2D::Linecast(from, ground->transform().position(), settings_.layerMaskCheckObstacle));
    }
    // An obstacle to jump is settled before the distance and wall checks. A unit that cannot jump
    // stops; one already jumping, or with no ground ahead, just keeps pushing forward; otherwise
    // it takes off.
    if (jumpHit) {
        if (!life_.placement.canJump) {
            stop();
        } else if (life_.motion.flagJumpPassObstacle || !groundAhead) {
            Move();
        } else {
            // Raised along with the impulse so that later calls do not add a second one until
            // kJumpResetDelay has passed.
            life_.motion.flagJumpPassObstacle = true;
            if (engine::Rigidbody2D* rb = Rigid()) rb->AddForce(settings_.jumpForce, engine::ForceMode2D::Impulse);
            DelayAction([this] { life_.motion.flagJumpPassObstacle = false; }, kJumpResetDelay);
            Move();
        }
        return;
    }
    // The obstacle is no longer ahead but the jump is still under way: no push is added and the
    // unit travels on the speed it has.
    if (life_.motion.flagJumpPassObstacle) return;
    float dx = std::fabs(t->transform().position().x - transform().position().x);
    if (life_.motion.isNotAllowMoveForward || dx < kApproachStopDistance) {
        stop();
        return;
    }
    // The run clip is started once per approach, while Move below pushes on each call.
    if (!life_.motion.flagMove) {
        life_.motion.flagMove = true;
        PlayAnimationMoveFast();
    }
    Move();
}

void BaseEnemy::CheckAllowAttackTarget() {
    BaseUnit* t = Target();
    if (t == nullptr) return;
    engine::Vector2 from = BodyCenterPoint().position();
    // The line is level, at this unit's body height, and takes just the target's x. From (2, 1)
    // toward a target at (8, 5) it runs to (8, 1), so the height difference does not enter the
    // test.
    engine::Vector2 to{t->BodyCenterPoint().position().x, from.y};
    life_.senses.isAllowAttackTarget = !engine::Physics2D::Linecast(from, to, settings_.layerMaskCheckObstacle);
}

bool BaseEnemy::IsTargetInCloseRange() const {
    BaseUnit* t = Target();
    // Horizontal distance alone counts, and a target exactly at closeUpRange is inside.
    return t != nullptr &&
           std::fabs(t->transform().position().x - transform().position().x) <= life_.senses.closeUpRange;
}

void BaseEnemy::UpdateDirection() {
    engine::SkeletonAnimation* sk = skeletonAnimation();
    if (sk != nullptr) {
        float x = transform().position().x;
        // A target takes precedence over the patrol destination. Near the destination the facing
        // is left alone, because small overshoots within kArriveDistance would otherwise flip the
        // unit back and forth.
        if (BaseUnit* t = Target()) {
            sk->SetFlipX(t->transform().position().x < x);
        } else if (life_.placement.canMove && std::fabs(life_.motion.destinationMove.x - x) > kArriveDistance) {
            sk->SetFlipX(life_.motion.destinationMove.x < x);
        }
    }
    // Must follow the flip, since the points are mirrored from the facing just set.
    UpdateTransformPoints();
}

void BaseEnemy::UpdateTransformPoints() {
    if (engine::GameObject* g = groupTransformPoints()) g->transform().SetLocalFlip(!IsFacingRight());
}

}  // namespace game
