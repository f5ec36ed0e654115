/*
 * Fires a shot that bursts at its first victim into fragments of its own class. The caller of
 * Active sets isSplit for the shot, and the burst launches its fragments with it off, so OnContact
 * can tell the two apart and a fragment does not burst again. Either one ends when it touches
 * something that is no victim.
 */
#include "weapons/BulletSplitGun.h"

#include <nlohmann/json.hpp>

#include "engine/physics/Collider2D.h"
#include "engine/resources/JsonUtil.h"
#include "units/BaseUnit.h"
#include "weapons/ProjectilePools.h"
#include "weapons/VictimRules.h"

namespace game {

void BulletSplitGun::Configure(const engine::Json& fields) {
    BaseBullet::Configure(fields);
    splitPoint = engine::Read<std::string>(fields, "splitPoint", splitPoint);
    spriteChild = engine::Read<std::string>(fields, "sprRenderer", spriteChild);
}

void BulletSplitGun::Active(AttackRecord attack, const engine::Transform& releasePoint, float speed, bool split,
                            float splitDmg, BaseUnit* firstHit, engine::GameObject* parent) {
    attackData = std::move(attack);
    moveSpeed = speed;
    isSplit = split;
    splitDamage = splitDmg;
    // Without a first victim the handle is empty and matches no unit, so the next victim is hit as
    // usual.
    firstHitUnit = engine::Handle<engine::GameObject>(firstHit ? firstHit->gameObject() : nullptr);
    // A splitting shot is drawn smaller than its fragments.
    if (engine::GameObject* s = gameObject()->FindChild(spriteChild))
        s->transform().SetLocalScale(split ? engine::Vector2{0.75f, 0.75f} : engine::Vector2{1, 1});
    SetTagAndLayer();
    PlaceAndShow(releasePoint, parent);
}

void BulletSplitGun::OnContact(engine::Collider2D& other) {
    BaseUnit* victim = attackData ? VictimRules::PlayerSide(other.gameObject()) : nullptr;
    if (victim == nullptr) {
        SpawnHitEffect();
        Deactive();
        return;
    }
    if (!isSplit) {
        if (victim->gameObject() == firstHitUnit.Get()) return;  // the unit that split us
        victim->TakeDamage(*attackData);
        SpawnHitEffect();
        Deactive();
        return;
    }
    // The first victim is damaged before the record is given the split damage below.
    victim->TakeDamage(*attackData);
    engine::GameObject* point = gameObject()->FindDescendant(splitPoint);
    const engine::Transform& from = point ? point->transform() : transform();
    ProjectilePools& pools = gameObject()->scene()->Service<ProjectilePools>();
    AttackRecord record = attackData;
    std::string key = poolKey;
    for (int k = -2; k <= 2; ++k) {
        // Fragments come from the pool this shot's key names. With an empty key, or when the pool
        // gives none, the burst stops there.
        auto* fragment = key.empty() ? nullptr : pools.Take<BulletSplitGun>(key);
        if (fragment == nullptr) break;
        record->damage = splitDamage;
        fragment->Active(record, from, moveSpeed, false, 0, victim, pools.GroupBullet());
        // Turned after its launch, from the rotation it then has: k = 0 goes straight on and k = 1
        // is turned by 45 degrees.
        fragment->transform().SetRotation(fragment->transform().rotation() + static_cast<float>(k) * kFragmentStep);
    }
    SpawnHitEffect();
    // Comes after the loop, because the fragments are launched from this shot's own transform or
    // its child's.
    Deactive();
}

}  // namespace game
