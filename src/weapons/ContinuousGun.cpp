/*
 * Switches a held-fire effect object on and off and gives it its tick interval. The shoot button,
 * OnEnable and OnDisable all end in SetEffectActive on the GunEffect found by name below the gun.
 * The effect looks the other way, finding its gun among its parents and reading the interval from
 * the gun's loaded stats.
 */
#include "weapons/ContinuousGun.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/EventDispatcher.h"
#include "profile/static/StatsAssets.h"
#include "weapons/GunEffect.h"
#include "weapons/GunShooter.h"

namespace game {

void ContinuousGun::Configure(const engine::Json& fields) {
    BaseGun::Configure(fields);
    effectName = engine::Read<std::string>(fields, "effect", effectName);
}

std::shared_ptr<const SO_GunStats> ContinuousGun::LoadAsset(const std::string& path) {
    // The stats type chosen here is what TimeApplyDamage later tests for by cast, so a new kind
    // needs a branch in both places.
    switch (kind) {
        case Kind::Laser:
            return StatsAssets::Load<SO_GunLaserStats>(path);
        case Kind::Flame:
            return StatsAssets::Load<SO_GunFlameStats>(path);
        case Kind::Tesla:
            return StatsAssets::Load<SO_GunTeslaStats>(path);
    }
    return nullptr;
}

GunEffect* ContinuousGun::Effect() const {
    // Searched by name on each call; the result is null when the object or its component is
    // missing.
    engine::GameObject* e = gameObject()->FindDescendant(effectName);
    return e ? e->GetComponent<GunEffect>() : nullptr;
}

void ContinuousGun::Awake() {
    BaseGun::Awake();
    if (GunEffect* e = Effect()) e->SetEffectActive(false);
    EventDispatcher::Instance().RegisterListener<EventID::ClickButtonShoot>(this,
                                                                            [this](bool held) { OnShootButton(held); });
}

void ContinuousGun::OnShootButton(bool held) {
    GunEffect* e = Effect();
    // Release comes before the other checks, so letting go stops the effect even on a hidden or
    // empty gun.
    if (!held) {
        if (e) e->SetEffectActive(false);
        return;
    }
    // OnDisable leaves the listener registered, so a press may reach a hidden gun.
    if (!gameObject()->activeInHierarchy()) return;
    if (IsOutOfAmmo()) {
        // Pins the count to exactly zero before the event goes out.
        ammo = 0;
        PostOutOfAmmo();
        return;
    }
    if (e) e->SetEffectActive(true);
}

void ContinuousGun::OnDisable() {
    if (GunEffect* e = Effect()) e->SetEffectActive(false);
}

void ContinuousGun::OnEnable() {
    GunShooter* shooter = Shooter();
    // A gun shown while the button is already held gets no new press, so the wielder's firing
    // state is asked instead.
    if (shooter != nullptr && shooter->IsFiring() && !IsOutOfAmmo())
        if (GunEffect* e = Effect()) e->SetEffectActive(true);
}

ContinuousGun* GunEffect::Gun() const {
    return gameObject()->GetComponentInParent<ContinuousGun>();
}

float GunEffect::TimeApplyDamage() const {
    ContinuousGun* gun = Gun();
    const SO_GunStats* s = gun ? gun->baseStats.get() : nullptr;
    if (auto* l = dynamic_cast<const SO_GunLaserStats*>(s)) return l->_timeApplyDamage;
    if (auto* f = dynamic_cast<const SO_GunFlameStats*>(s)) return f->_timeApplyDamage;
    if (auto* t = dynamic_cast<const SO_GunTeslaStats*>(s)) return t->_timeApplyDamage;
    // Used when there is no gun, no stats or another stats type.
    return 0.2f;
}

}  // namespace game
