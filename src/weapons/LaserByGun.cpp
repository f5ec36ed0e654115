/*
 * Draws a beam each frame and, on a slower tick, damages what lies along it and spends ammo.
 * LateUpdate casts a ray to find the beam's end, passes it to the line renderers and uses the same
 * segment for the victim test, so picture and damage agree. Damage records come from the gun's
 * wielder.
 */
#include "weapons/LaserByGun.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/StaticValue.h"
#include "units/BaseUnit.h"
#include "weapons/ContinuousGun.h"
#include "weapons/GunShooter.h"
#include "weapons/VictimRules.h"

namespace game {

void LaserByGun::Configure(const engine::Json& fields) {
    laserRange = engine::ReadAmount(fields, "laserRange", laserRange);
    noiseCount = engine::Read<int>(fields, "noiseCount", noiseCount);
    noiseWidth = engine::ReadAmount(fields, "noiseWidth", noiseWidth);
    noiseRandomOffset = engine::Read<float>(fields, "noiseRandomOffset", noiseRandomOffset);
    // Has to come before the two mask reads below, which depend on those names.
    StaticValue::Init();  // the game's layer names
    victimLayerMask = engine::ReadLayerMask(fields, "victimLayerMask", victimLayerMask);
    stopLayerMask = engine::ReadLayerMask(fields, "stopLayerMask", stopLayerMask);
}

void LaserByGun::SetEffectActive(bool active) {
    // Each switch restarts the interval, so tapping the button does not bring the first tick
    // forward.
    timerApplyDamage = 0;
    isActive_ = active;
    gameObject()->SetActive(active);
}

void LaserByGun::LateUpdate() {
    engine::Vector2 origin = transform().position();
    engine::Vector2 right = transform().right();
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, right, laserRange, stopLayerMask);
    float length = hit ? hit.distance : laserRange;
    hitPoint = hit ? hit.point : origin + right * laserRange;
    // Order matters: the first renderer is the straight beam and the second the shimmer. A missing
    // one is skipped.
    std::vector<engine::LineRenderer*> lines = gameObject()->GetComponents<engine::LineRenderer>();
    if (!lines.empty()) lines[0]->SetPositions({origin, hitPoint});
    if (lines.size() > 1 && noiseCount > 0) {
        // The shimmer is cosmetic: its draws never touch the gameplay stream.
        std::vector<engine::Vector2> noise(static_cast<size_t>(noiseCount) + 1);
        // The ends stay on the beam and only inner points are shifted. With 10 segments over a
        // length of 5, point 3 lies 1.5 along the beam and up to noiseRandomOffset to either side.
        noise.front() = origin;
        noise.back() = hitPoint;
        for (int i = 1; i < noiseCount; ++i)
            noise[static_cast<size_t>(i)] =
                origin + right * (static_cast<float>(i) * length / static_cast<float>(noiseCount)) +
                transform().up() * engine::Random::Cosmetic().Range(-noiseRandomOffset, noiseRandomOffset);
        lines[1]->startWidth = lines[1]->endWidth = noiseWidth;
        lines[1]->SetPositions(std::move(noise));
    }

    timerApplyDamage += engine::Time::deltaTime();
    // Drawing above happens every frame; what follows runs once per tick.
    if (timerApplyDamage < TimeApplyDamage()) return;
    timerApplyDamage = 0;
    ContinuousGun* gun = Gun();
    GunShooter* shooter = gun ? gun->Shooter() : nullptr;
    engine::RaycastHit2D victims[kMaxVictims];
    // The limit counts hits, not units, so a hit that is no unit also takes one of the three
    // places.
    int n = engine::Physics2D::LinecastAll(origin, hitPoint, victimLayerMask, victims, kMaxVictims);
    for (int i = 0; i < n; ++i) {
        engine::Collider2D* c = victims[i].collider.Get();
        BaseUnit* unit = c ? VictimRules::UnitOfRoot(c->gameObject()) : nullptr;
        // Passing this test also proves gun is not null, since shooter came from it; the next line
        // relies on that.
        if (unit == nullptr || unit->IsOutOfScreen() || shooter == nullptr) continue;
        if (unit == gun->ShooterUnit()) continue;
        // Fetched per victim, so each gets its own critical roll.
        AttackRecord record = shooter->GetGunAttackData();
        unit->TakeDamage(*record);
    }
    // One round per tick whatever the number of hits, even if the loop skipped them all.
    if (n > 0 && gun) gun->ConsumeAmmo(1);
}

}  // namespace game
