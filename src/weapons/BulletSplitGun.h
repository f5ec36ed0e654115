#pragma once
// The split gun's shot: on its first victim it bursts into five fragments fanning from -90 to
// 90 degrees; fragments pass through that first victim and deal the split damage to the next.
#include "weapons/BaseBullet.h"

namespace game {

class BulletSplitGun : public BaseBullet {
public:
    using BaseBullet::Active;  // the plain launch stays callable beside this kind's own
    static constexpr int kFragments = 5;
    static constexpr float kFragmentStep = 45;

    std::string splitPoint = "SplitPoint";
    std::string spriteChild = "Sprite";
    engine::Handle<engine::GameObject> firstHitUnit;
    float splitDamage = 0;
    bool isSplit = false;

    void Active(AttackRecord attack, const engine::Transform& releasePoint, float speed, bool split, float splitDmg,
                BaseUnit* firstHit, engine::GameObject* parent);
    void OnContact(engine::Collider2D& other) override;
    void Configure(const engine::Json& fields) override;
};

}  // namespace game
