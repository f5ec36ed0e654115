/*
 * Flies a growing ball that burns the units it overlaps at a fixed interval. Active clears what an
 * earlier flight left behind; Update grows the scale, the contact and exit callbacks keep the
 * victims list, and LateUpdate damages the units on it whenever the timer fills. TrackingDeactive
 * ends the flight by distance, age or screen position.
 */
#include "weapons/FireBall.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "units/BaseUnit.h"
#include "weapons/VictimRules.h"

namespace game {

void FireBall::Active(AttackRecord attack, const engine::Transform& releasePoint, float speed, float applyEvery,
                      float range, engine::GameObject* parent) {
    attackData = std::move(attack);
    moveSpeed = speed;
    timeApplyDamage = applyEvery;
    distance = range;
    SetTagAndLayer();
    transform().SetLocalScale({1, 1});
    timerDamage = 0;
    victims.clear();
    PlaceAndShow(releasePoint, parent);
    // Read after PlaceAndShow has positioned the ball; read earlier, it would hold the old
    // position and spoil the distance test.
    startPoint = transform().position();
}

void FireBall::Update() {
    BaseBullet::Update();
    // The base update may have ended the flight, in which case growth stops here.
    if (!IsInFlight()) return;
    engine::Vector2 s = transform().localScale();
    if (s.x <= kMaxScale) {
        engine::Vector2 to = engine::Vector2{kMaxScale, kMaxScale} - s;
        float step = kGrowthPerSecond * engine::Time::deltaTime();
        // The scale is a 3D vector whose depth grows with its width: from 1 to 2 in about 0.87 s.
        float len = std::sqrt(to.x * to.x + to.y * to.y + to.x * to.x);
        // From scale 1 the length is about 1.73, so a 0.1 s frame has a step of 0.2 and adds about
        // 0.115 per axis. At full size the length is 0 and the first branch is taken, which avoids
        // dividing by zero.
        transform().SetLocalScale(len <= step ? engine::Vector2{kMaxScale, kMaxScale} : s + to * (step / len));
    }
}

void FireBall::TrackingDeactive() {
    timerAlive += engine::Time::deltaTime();
    // Distance is the straight line from the start point, and a maxLifeTime of 0 or less turns the
    // age limit off.
    if (engine::Vector2::Distance(startPoint, transform().position()) >= distance ||
        (maxLifeTime > 0 && timerAlive >= maxLifeTime) || (isDeactiveWhenOutScreen && IsBeyondScreen(kScreenMargin)))
        Deactive();
}

void FireBall::OnContact(engine::Collider2D& other) {
    BaseUnit* unit = VictimRules::PlayerSide(other.gameObject());
    if (unit == nullptr) return;
    engine::Handle<BaseUnit> h(unit);
    // A unit is listed once however many contacts report it, so one burn hits it once.
    if (std::find(victims.begin(), victims.end(), h) == victims.end()) victims.push_back(h);
}

void FireBall::OnTriggerExit2D(engine::Collider2D& other) {
    BaseUnit* unit = VictimRules::PlayerSide(other.gameObject());
    if (unit == nullptr) return;
    engine::Handle<BaseUnit> h(unit);
    std::erase(victims, h);
}

void FireBall::LateUpdate() {
    if (!IsInFlight() || !attackData) return;
    timerDamage += engine::Time::deltaTime();
    if (timerDamage < timeApplyDamage) return;
    // Time beyond the interval is dropped, so a long frame still gives one burn.
    timerDamage = 0;
    // One fresh record per burn, shared by that burn's victims: burning the shot's own record
    // every tick would let debuffs that raise damage grow it without end.
    AttackData burn = *attackData;
    // The loop runs on a copy, so a change to victims during TakeDamage cannot break it.
    std::vector<engine::Handle<BaseUnit>> now = victims;
    for (const auto& h : now)
        if (BaseUnit* u = h.Get()) u->TakeDamage(burn);
}

}  // namespace game
