#pragma once
// The charge gun: holding the fire button charges; a full charge fires at once and charging
// goes on; releasing fires at the charge reached (at least half). A blast fires only when the
// wielder's attack step has marked the gun ready since the last one.
#include "weapons/BaseGun.h"

namespace game {

class GunKamePower : public BaseGun {
public:
    std::string chargeEffect = "ChargeEffect";
    float timerCharge = 0;
    bool isCharging = false;
    bool isReadyShoot = false;

    void Awake() override;
    void Update() override;
    // Only marks the gun ready: the blast leaves on charge or release.
    void Attack(AttackRecord attackData) override;
    void OnShootButton(bool held);
    float ChargeTime() const;
    void Configure(const engine::Json& fields) override;

protected:
    std::shared_ptr<const SO_GunStats> LoadAsset(const std::string& path) override;

private:
    void ReleaseBlast(float percent);
    void ShowCharge(bool show);
};

}  // namespace game
