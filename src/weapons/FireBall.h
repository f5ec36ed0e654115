#pragma once
// The fire ball: grows from scale 1 to 2, passes through everything and burns what it
// overlaps every `timeApplyDamage` seconds until it has flown `distance`.
#include <vector>

#include "weapons/BaseBullet.h"

namespace game {

class FireBall : public BaseBullet {
public:
    using BaseBullet::Active;  // the plain launch stays callable beside this kind's own
    static constexpr float kMaxScale = 2;
    static constexpr float kGrowthPerSecond = 2;
    static constexpr float kScreenMargin = 1;

    float distance = 5;
    engine::Vector2 startPoint;
    float timeApplyDamage = 0.2f;
    float timerDamage = 0;
    std::vector<engine::Handle<BaseUnit>> victims;

    void Active(AttackRecord attack, const engine::Transform& releasePoint, float speed, float applyEvery, float range,
                engine::GameObject* parent = nullptr);
    void Update() override;
    void LateUpdate() override;
    void TrackingDeactive() override;
    void OnContact(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace game
