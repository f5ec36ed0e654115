/*
 * Builds up charge while the button is held and turns it into a blast whose damage and speed
 * follow the charge. Button release and a full charge in Update both lead to ReleaseBlast, which
 * refuses unless Attack has set isReadyShoot since the last attempt.
 */
#include "weapons/GunKamePower.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/EventDispatcher.h"
#include "profile/static/StatsAssets.h"
#include "units/BaseUnit.h"
#include "weapons/BulletKamePower.h"

namespace game {

void GunKamePower::Configure(const engine::Json& fields) {
    BaseGun::Configure(fields);
    chargeEffect = engine::Read<std::string>(fields, "chargeEffect", chargeEffect);
}

std::shared_ptr<const SO_GunStats> GunKamePower::LoadAsset(const std::string& path) {
    return StatsAssets::Load<SO_GunKamePowerStats>(path);
}

void GunKamePower::Awake() {
    BaseGun::Awake();
    ShowCharge(false);
    EventDispatcher::Instance().RegisterListener<EventID::ClickButtonShoot>(this,
                                                                            [this](bool held) { OnShootButton(held); });
}

float GunKamePower::ChargeTime() const {
    auto* s = dynamic_cast<const SO_GunKamePowerStats*>(baseStats.get());
    return s ? s->_chargeTime : 1.0f;
}

void GunKamePower::ShowCharge(bool show) {
    if (engine::GameObject* fx = gameObject()->FindDescendant(chargeEffect)) fx->SetActive(show);
}

void GunKamePower::OnShootButton(bool held) {
    if (held) {
        // Only the press needs an active gun; a release still ends a charge already begun.
        if (!gameObject()->activeInHierarchy()) return;
        isCharging = true;
        timerCharge = 0;
        ShowCharge(true);
        return;
    }
    // Ignores a release whose press was never accepted.
    if (!isCharging) return;
    isCharging = false;
    ShowCharge(false);
    float t = ChargeTime();
    // With a charge time of 1 s, letting go at 0.2 s gives 0.5 and at 0.8 s gives 0.8. A charge
    // time of 0 counts as full, which avoids the division.
    ReleaseBlast(engine::mathf::Clamp(t > 0 ? timerCharge / t : 1.0f, 0.5f, 1.0f));
}

void GunKamePower::Update() {
    if (!isCharging) return;
    timerCharge += engine::Time::deltaTime();
    if (timerCharge >= ChargeTime()) {
        // isCharging stays set, so the next charge starts from zero at once, even if ReleaseBlast
        // refuses this one.
        timerCharge = 0;
        ReleaseBlast(1);
    }
}

void GunKamePower::Attack(AttackRecord) {
    isReadyShoot = true;
}

void GunKamePower::ReleaseBlast(float percent) {
    if (!isReadyShoot) return;
    // Cleared before the ammo and bullet checks, so an attempt that fails there also waits for the
    // next Attack.
    isReadyShoot = false;
    if (ConsumeAmmo(1) < 1) return;
    BaseUnit* shooter = ShooterUnit();
    auto* blast = dynamic_cast<BulletKamePower*>(TakeBullet());
    if (shooter == nullptr || blast == nullptr) return;
    // The record comes from the wielder at the moment of release, not from Attack. At 0.5 both its
    // damage and the blast's speed are halved.
    AttackRecord record = shooter->GetCurentAttackData();
    record->damage *= percent;
    blast->Active(record, FirePoint(), bulletSpeed * percent, percent, nullptr);
    ActiveMuzzle();
    PlaySoundAttack();
}

}  // namespace game
