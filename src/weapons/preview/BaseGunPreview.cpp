/*
 * Turns each Fire call into shells, projectiles or a switched-on beam, and a muzzle flash, as the
 * gun's table row says. Awake takes the first-level stats and passes their tick time to a
 * continuous effect. ReleaseBullet then either switches that effect on or has Shoot take bullets
 * from the preview's pool. Fire does not limit its own rate: ShotPeriod only reports the interval,
 * and the caller has to keep it.
 */
#include "weapons/preview/BaseGunPreview.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Templates.h"
#include "profile/static/GameData.h"
#include "profile/static/SO_GunStats.h"
#include "weapons/BaseMuzzle.h"
#include "weapons/preview/BaseBulletPreview.h"
#include "weapons/preview/DummyPreview.h"
#include "weapons/preview/PoolingPreviewController.h"

namespace game {

void BaseGunPreview::Configure(const engine::Json& f) {
    id = engine::Read<int>(f, "id", id);
    // A missing or unknown name leaves gunType at its default.
    if (auto it = f.find("gunType"); it != f.end() && it->is_string())
        if (auto t = ParseEnum<GunType>(it->get<std::string>())) gunType = *t;
    bulletPrefab = engine::Read<std::string>(f, "bulletPrefab", bulletPrefab);
    muzzlePrefab = engine::Read<std::string>(f, "muzzlePrefab", muzzlePrefab);
    firePointName = engine::Read<std::string>(f, "firePoint", firePointName);
    muzzlePointName = engine::Read<std::string>(f, "muzzlePoint", muzzlePointName);
    bulletTrashName = engine::Read<std::string>(f, "bulletTrash", bulletTrashName);
}

void BaseGunPreview::Awake() {
    const GameData& data = GameData::Instance();
    if (baseStats == nullptr && data.staticGunData) baseStats = data.staticGunData->GetBaseStats(id, 1);
    if (BaseBulletPreview* fx = Effect()) {
        fx->range = fx->range > 0 ? fx->range : 10;
        // Each continuous gun keeps its tick time in its own stats type. If none of the three
        // casts matches, or the value is not positive, tick changes nothing and the effect keeps
        // its configured interval.
        float tick = 0;
        if (auto* s = dynamic_cast<const SO_GunLaserStats*>(baseStats.get())) tick = s->_timeApplyDamage;
        if (auto* s = dynamic_cast<const SO_GunFlameStats*>(baseStats.get())) tick = s->_timeApplyDamage;
        if (auto* s = dynamic_cast<const SO_GunTeslaStats*>(baseStats.get())) tick = s->_timeApplyDamage;
        if (tick > 0) fx->timeApplyDamage = tick;
    }
}

void BaseGunPreview::OnDisable() {
    // The beam has no end of its own, so it is switched off with the gun and does not reappear
    // when the gun is shown again.
    if (BaseBulletPreview* fx = Effect()) fx->SetBeamOn(false);
}

float BaseGunPreview::ShotPeriod() const {
    float rate = baseStats ? baseStats->AttackTimePerSecond() : 0;
    // Four shots per second give 0.25 s; a rate of zero falls back to one second instead of
    // dividing by it.
    return rate > 0 ? 1.0f / rate : 1.0f;
}

float BaseGunPreview::BulletSpeed() const {
    return baseStats && baseStats->BulletSpeed() > 0 ? baseStats->BulletSpeed() : 12.0f;
}

engine::Transform& BaseGunPreview::FirePoint() const {
    engine::GameObject* p = gameObject()->FindDescendant(firePointName);
    return p ? p->transform() : transform();
}

engine::Transform& BaseGunPreview::MuzzlePoint() const {
    engine::GameObject* p = gameObject()->FindDescendant(muzzlePointName);
    // Falls back in two steps: first to the fire point, and from there to the gun itself when that
    // is not found either.
    return p ? p->transform() : FirePoint();
}

BaseBulletPreview* BaseGunPreview::Effect() const {
    if (row_->shot != PreviewShot::Continuous) return nullptr;
    std::vector<BaseBulletPreview*> found;
    // Inactive children are searched too, because a beam that is switched off is a deactivated
    // object.
    FirePoint().gameObject()->GetComponentsInChildren<BaseBulletPreview>(found, true);
    return found.empty() ? nullptr : found.front();
}

void BaseGunPreview::Fire() {
    ++shots;
    if (!bulletTrashName.empty())
        if (engine::GameObject* t = gameObject()->FindDescendant(bulletTrashName))
            if (auto* ps = t->GetComponent<engine::ParticleSystem>()) ps->Play();
    ReleaseBullet();
    PlaySoundAttack();
}

BaseBulletPreview* BaseGunPreview::Shoot(const engine::Transform& from, float extraDegrees, engine::Vector2 offset) {
    PoolingPreviewController* pools = PoolingPreviewController::Of(*gameObject()->scene());
    if (pools == nullptr || bulletPrefab.empty()) return nullptr;
    // The pool is named by what follows the last underscore: "Bullet
    // Preview/bullet_preview_rocket" gives "rocket". Without an underscore rfind returns npos,
    // adding 1 wraps to 0, and the whole name is used. Split rebuilds the template path from the
    // same suffix.
    const std::string pool = bulletPrefab.substr(bulletPrefab.rfind('_') + 1);
    BaseBulletPreview* b = pools->TakeBullet(pool, bulletPrefab);
    if (b == nullptr) return nullptr;
    b->Active(from, BulletSpeed(), pools->Group());
    // Turn and offset come after Active, which sets position and rotation from the fire point and
    // would overwrite them.
    if (extraDegrees != 0) b->transform().SetRotation(b->transform().rotation() + extraDegrees);
    if (offset.x != 0 || offset.y != 0) b->transform().Translate(offset);
    if (auto* s = dynamic_cast<const SO_GunFireBallStats*>(baseStats.get())) {
        // Only positive values from the stats replace the bullet's own, so an unset field does not
        // remove its range limit or its tick.
        if (s->_distance > 0) b->distance = s->_distance;
        if (s->_timeApplyDamage > 0) b->timeApplyDamage = s->_timeApplyDamage;
    }
    return b;
}

void BaseGunPreview::ReleaseBullet() {
    const engine::Transform& fp = FirePoint();
    switch (row_->shot) {
        case PreviewShot::Continuous:
            if (BaseBulletPreview* fx = Effect()) fx->SetBeamOn(true);
            ActiveMuzzle();
            return;
        case PreviewShot::Fan:
            // Each angle is added to the fire point's rotation: 15 in the row with the gun aimed
            // at 30 sends that bullet at 45 degrees.
            for (float angle : row_->angles) Shoot(fp, angle, {});
            ActiveMuzzle();
            return;
        case PreviewShot::Homing:
            if (BaseBulletPreview* b = Shoot(fp, 0, {})) {
                // Set after Shoot, because the Active call inside it clears the preparation time.
                // Without this object the rocket skips the move and steers at once.
                if (engine::GameObject* ready = gameObject()->FindDescendant("RocketReadyPosition"))
                    b->SetReadyPoint(ready->transform().position());
                if (DummyPreview* dummy = gameObject()->scene()->FindObjectOfType<DummyPreview>()) dummy->FocusOnThis(*b);
            }
            ActiveMuzzle();
            return;
        case PreviewShot::Straight: {
            engine::Vector2 offset{};
            // The jitter shifts where the shot starts along the fire point's up axis and leaves
            // its angle alone; a jitter of 0.1 gives a shift between -0.1 and 0.1.
            if (row_->jitter > 0) offset = fp.up() * engine::Random::Cosmetic().Range(-row_->jitter, row_->jitter);
            Shoot(fp, 0, offset);
            ActiveMuzzle();
            return;
        }
    }
}

void BaseGunPreview::ActiveMuzzle() {
    BaseMuzzle::Flash(muzzlePrefab, muzzle_, MuzzlePoint(), gameObject());
}

}  // namespace game
