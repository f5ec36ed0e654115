#pragma once
// The rocket chaser: moves to its ready point for 0.2 s, then picks the nearest enemy within
// 15 units and homes on it; a direct hit on a body part damages that part, touching an enemy
// explodes with falloff on everything in the record's radius.
#include "weapons/BaseBullet.h"

namespace game {

class BulletRocketChaser : public BaseBullet {
public:
    using BaseBullet::Active;  // the plain launch stays callable beside this kind's own
    static constexpr float kPrepareTime = 0.2f;
    static constexpr float kSeekRange = 15;
    static constexpr int kMaxVictims = 10;

    float turnSpeed = 50;
    int layerVictim = -1;
    engine::Vector2 readyPosition;
    bool isReady = false, isPreparing = false, isFacingRight = true;

    void Active(AttackRecord attack, const engine::Transform& releasePoint, engine::Vector2 readyPoint, float speed,
                engine::GameObject* parent = nullptr);
    void Move() override;
    void OnContact(engine::Collider2D& other) override;
    void Configure(const engine::Json& fields) override;

    // The body centre of the nearest live enemy within range of `from`; ties go to the later
    // unit of the table. Null when none.
    static engine::GameObject* FindNearestEnemy(engine::Vector2 from);

private:
    void Explode();
    bool moving_ = false;
    float prepareTimer_ = 0;
    engine::Vector2 prepareFrom_;
};

}  // namespace game
