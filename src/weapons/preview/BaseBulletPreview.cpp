/*
 * Moves preview projectiles and beams by the flight kind in their table row and posts an event
 * when the dummy is hit. Active resets the state of a reused object, Update steps it through Fly
 * or StepBeam, and trigger contacts decide by kind whether it hits, splits, counts an overlap or
 * leaves through Deactive. While inFlight_ is false, neither the stepping nor an entering contact
 * has an effect. Burning shots and beams share timer_ as the time since their last damage tick.
 */
#include "weapons/preview/BaseBulletPreview.h"

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "weapons/preview/PoolingPreviewController.h"

namespace game {

namespace {
// Growth of a burning shot: from 1 to 2 by at most 2 a second (as a vector).
constexpr float kBurnScale = 2;
constexpr float kBurnGrowth = 2;
constexpr int kBeamJags = 8;
}  // namespace

void BaseBulletPreview::Configure(const engine::Json& f) {
    moveSpeed = engine::Read<float>(f, "moveSpeed", moveSpeed);
    distance = engine::Read<float>(f, "distance", distance);
    turnSpeed = engine::Read<float>(f, "turnSpeed", turnSpeed);
    range = engine::Read<float>(f, "range", range);
    pool = engine::Read<std::string>(f, "pool", pool);
}

// The tag is read from the root object, so a collider on a nested body part of the dummy counts as
// well.
bool BaseBulletPreview::IsDummy(const engine::Collider2D& other) {
    const engine::GameObject* root = other.gameObject() != nullptr ? other.gameObject()->root() : nullptr;
    return root != nullptr && root->CompareTag(StaticValue::TAG_ENEMY);
}

void BaseBulletPreview::HitDummy() {
    EventDispatcher::Instance().PostEvent<EventID::PreviewDummyTakeDamage>();
}

void BaseBulletPreview::Active(const engine::Transform& firePoint, float speed, engine::GameObject* parent) {
    moveSpeed = speed;
    gameObject()->SetParent(parent, false);
    transform().SetPosition(firePoint.position());
    transform().SetRotation(firePoint.rotation());
    transform().SetLocalScale({1, 1});
    // Read after the move to the fire point, because Fly measures the flown length from here.
    start_ = transform().position();
    alive_ = 0;
    timer_ = 0;
    hits_ = 0;
    overlapping_ = 0;
    preparing_ = 0;
    isFragment = false;
    inFlight_ = true;
    gameObject()->SetActive(true);
}

// Call this after Active, which sets preparing_ back to zero and would cancel the move.
void BaseBulletPreview::SetReadyPoint(engine::Vector2 point) {
    readyPoint_ = point;
    preparing_ = kPrepareTime;
}

void BaseBulletPreview::Split() {
    PoolingPreviewController* pools = PoolingPreviewController::Of(*gameObject()->scene());
    engine::GameObject* point = gameObject()->FindDescendant("SplitPoint");
    const engine::Transform& from = point ? point->transform() : transform();
    if (pools == nullptr) return;
    // Integer division makes k run from -2 to 2, so five fragments leave at -90, -45, 0, 45 and 90
    // degrees from the shell's own rotation.
    for (int k = -kFragments / 2; k <= kFragments / 2; ++k) {
        BaseBulletPreview* f = pools->TakeBullet(pool, "Bullet Preview/bullet_preview_" + pool);
        if (f == nullptr) return;
        // Active clears isFragment and overwrites rotation and scale, so the fragment's own values
        // have to be set after it.
        f->Active(from, moveSpeed, pools->Group());
        f->isFragment = true;
        f->transform().SetRotation(transform().rotation() + static_cast<float>(k) * kFragmentStep);
        f->transform().SetLocalScale({kFragmentScale, kFragmentScale});
    }
}

void BaseBulletPreview::Deactive() {
    inFlight_ = false;
    overlapping_ = 0;
    target = {};
    // A beam is only hidden and stays under its gun, ready for the next SetBeamOn; the other kinds
    // go back to their pool.
    if (row_->flight == PreviewFlight::Beam) {
        gameObject()->SetActive(false);
        return;
    }
    if (PoolingPreviewController* pools = PoolingPreviewController::Of(*gameObject()->scene()))
        pools->StoreBullet(this);
    else
        gameObject()->SetActive(false);
}

void BaseBulletPreview::SpawnHitEffect() {
    if (row_->impact == EffectObjectName::None) return;
    if (PoolingPreviewController* pools = PoolingPreviewController::Of(*gameObject()->scene()))
        pools->SpawnImpact(row_->impact, transform().position());
}

void BaseBulletPreview::SetBeamOn(bool on) {
    // The gun calls this on each shot, so a beam already on must return here. Otherwise timer_
    // would restart every time, and with shots 0.05 s apart a 0.1 s damage tick would never come
    // due.
    if (on == gameObject()->activeSelf() && on == inFlight_) return;
    inFlight_ = on;
    timer_ = 0;
    beamEnd_ = transform().position();
    gameObject()->SetActive(on);
}

void BaseBulletPreview::OnDisable() {
    // If the beam is disabled while its own active flag stays set, clearing inFlight_ lets the
    // next SetBeamOn(true) pass its early return and start the beam again.
    if (row_->flight == PreviewFlight::Beam) inFlight_ = false;
}

void BaseBulletPreview::Update() {
    const float dt = engine::Time::deltaTime();
    if (row_->flight == PreviewFlight::Beam) {
        StepBeam(dt);
        return;
    }
    if (!inFlight_) return;
    Fly(dt);
}

void BaseBulletPreview::Fly(float dt) {
    engine::Transform& t = transform();
    if (row_->flight == PreviewFlight::Homing && preparing_ > 0) {
        // Dividing by the time left gives an even pace. With 0.2 s left, a 0.05 s frame covers a
        // quarter of the way; the next covers 0.05 / 0.15, a third of the rest, which is another
        // quarter. The last step is capped at 1 and lands on the point.
        const float step = dt < preparing_ ? dt / preparing_ : 1;
        t.SetPosition(engine::Vector2::Lerp(t.position(), readyPoint_, step));
        preparing_ -= dt;
        alive_ += dt;
        return;
    }
    if (row_->flight == PreviewFlight::Homing) {
        if (engine::GameObject* aim = target.Get()) {
            engine::Vector2 to = aim->transform().position() - t.position();
            float len = to.Magnitude();
            if (len > 1e-4f) {
                engine::Vector2 want = to * (1.0f / len);
                engine::Vector2 now = t.right();
                engine::Vector2 step = want - now;
                // The heading is turned as a vector, not by an angle. At turnSpeed 50 a 0.02 s
                // frame allows a change of length 1; a target at right angles needs about 1.41, so
                // the step is shortened to 1 and the turn takes more than one frame.
                float maxDelta = turnSpeed * dt;
                if (step.Magnitude() > maxDelta) step = step * (maxDelta / step.Magnitude());
                engine::Vector2 heading = now + step;
                // A target straight behind can make heading and step cancel out. A vector of
                // nearly no length has no usable angle, so the old rotation is kept for that
                // frame.
                if (heading.Magnitude() > 1e-4f) t.SetRotation(std::atan2(heading.y, heading.x) * engine::kRad2Deg);
            }
        }
    }
    t.Translate(t.right() * (moveSpeed * dt));
    if (row_->spinDegreesPerSecond != 0) {
        if (engine::GameObject* sprite = gameObject()->FindDescendant("Sprite"))
            sprite->transform().SetLocalRotation(sprite->transform().localRotation() +
                                                  row_->spinDegreesPerSecond * dt);
    }
    if (row_->flight == PreviewFlight::Burning) {
        engine::Vector2 s = t.localScale();
        if (s.x <= kBurnScale) {
            // The step is measured along the diagonal: from (1, 1) to (2, 2) is about 1.41, so at
            // 2 per second full size is reached after roughly 0.7 s. The last step is set exactly
            // to avoid overshooting.
            engine::Vector2 to = engine::Vector2{kBurnScale, kBurnScale} - s;
            float len = to.Magnitude(), maxStep = kBurnGrowth * dt;
            t.SetLocalScale(len <= maxStep ? engine::Vector2{kBurnScale, kBurnScale} : s + to * (maxStep / len));
        }
        timer_ += dt;
        if (timer_ >= timeApplyDamage) {
            // The timer restarts from zero without carrying the remainder, so a long frame gives
            // one hit at most. The number of overlapping colliders does not multiply it either.
            timer_ = 0;
            if (overlapping_ > 0) HitDummy();
        }
    }
    alive_ += dt;
    // A distance of zero means no length limit; such a shot ends by its lifetime, like the kinds
    // that are not listed here.
    const bool ranOut = (row_->flight == PreviewFlight::Blast || row_->flight == PreviewFlight::Burning) &&
                        distance > 0 && (t.position() - start_).Magnitude() >= distance;
    if (ranOut || alive_ >= kLifeTime) Deactive();
}

void BaseBulletPreview::StepBeam(float dt) {
    if (!inFlight_) return;
    engine::Transform& t = transform();
    const engine::Vector2 origin = t.position(), dir = t.right();
    // The ground is in the mask so that terrain in front of the dummy stops the beam and shields
    // it.
    const int mask = engine::Layers::Mask(engine::Layers::NameToLayer(StaticValue::LAYER_NAME_BODY_ENEMY)) |
                     engine::Layers::Mask(engine::Layers::NameToLayer(StaticValue::LAYER_NAME_GROUND));
    engine::RaycastHit2D hit = gameObject()->scene()->Service<engine::PhysicsWorld>().Raycast(origin, dir, range, mask);
    beamEnd_ = hit ? hit.point : origin + dir * range;
    const bool onDummy = hit && hit.collider.Get() != nullptr && IsDummy(*hit.collider.Get());
    std::vector<engine::LineRenderer*> lines;
    lines = gameObject()->GetComponents<engine::LineRenderer>();
    for (size_t i = 0; i < lines.size(); ++i) {
        // The first line is drawn straight unless the impact is the Tesla one; further lines on
        // the same object are always jagged.
        const bool jagged = i > 0 || row_->impact == EffectObjectName::BulletImpactTeslaMini;
        if (!jagged) {
            lines[i]->SetPositions({origin, beamEnd_});
            continue;
        }
        std::vector<engine::Vector2> points;
        const engine::Vector2 side{-dir.y, dir.x};
        for (int k = 0; k <= kBeamJags; ++k) {
            float f = static_cast<float>(k) / kBeamJags;
            // Both ends stay on the axis so the line still meets the fire point and the hit point.
            // The seven points between them shift sideways by up to 0.12; k = 4 lies halfway along
            // the beam.
            float off = (k == 0 || k == kBeamJags) ? 0 : engine::Random::Cosmetic().Range(-0.12f, 0.12f);
            points.push_back(origin + (beamEnd_ - origin) * f + side * off);
        }
        lines[i]->SetPositions(std::move(points));
    }
    timer_ += dt;
    if (timer_ >= timeApplyDamage) {
        // The timer also runs and restarts while the beam misses, so touching the dummy waits for
        // the next tick instead of hitting at once.
        timer_ = 0;
        if (onDummy) {
            HitDummy();
            if (PoolingPreviewController* pools = PoolingPreviewController::Of(*gameObject()->scene()))
                pools->SpawnImpact(row_->impact, beamEnd_);
        }
    }
}

void BaseBulletPreview::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!inFlight_ || row_->flight == PreviewFlight::Beam) return;
    const bool dummy = IsDummy(other);
    switch (row_->flight) {
        case PreviewFlight::Blast:
            // A blast is not used up by a contact: it flies on until its distance or lifetime
            // ends, and posts again for each further dummy collider it enters.
            if (dummy) HitDummy();
            return;
        case PreviewFlight::Burning:
            // Entering only counts the collider; Fly deals the timed hits while the count is above
            // zero.
            if (dummy) ++overlapping_;
            return;
        case PreviewFlight::Piercing:
            if (dummy) {
                HitDummy();
                SpawnHitEffect();
                if (++hits_ >= kPiercingHits) Deactive();
            }
            return;
        case PreviewFlight::Splitting:
            if (isFragment && dummy) return;  // fragments fly through the dummy
            if (dummy) HitDummy();
            // Splitting comes before Deactive, since a shell already stored in the pool could be
            // taken out again as one of its own fragments. A shell that meets something other than
            // the dummy ends without splitting.
            if (dummy && !isFragment) Split();
            SpawnHitEffect();
            Deactive();
            return;
        default:
            // A rocket still moving to its ready point ignores contacts, so it cannot burst before
            // it starts to steer.
            if (row_->flight == PreviewFlight::Homing && preparing_ > 0) return;
            if (dummy) HitDummy();
            SpawnHitEffect();
            Deactive();
            return;
    }
}

void BaseBulletPreview::OnTriggerExit2D(engine::Collider2D& other) {
    // The count is zeroed when a flight starts or ends, so an exit reported afterwards must not
    // push it below zero.
    if (row_->flight == PreviewFlight::Burning && IsDummy(other) && overlapping_ > 0) --overlapping_;
}

}  // namespace game
