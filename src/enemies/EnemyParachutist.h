#pragma once
// A rifleman who floats down on a parachute, shooting all the way; once landed he fights on foot
// but still fires without waiting for a clear line or a settled aim. Shot in the air, he falls.
#include "enemies/EnemyShooter.h"

namespace game {

class EnemyParachutist : public EnemyShooter {
public:
    static constexpr float kDescentSpeed = 1;
    std::string groundUnderCheckPointName = "GroundUnderCheckPoint";
    std::string parachute = "parachute";
    bool isParachuting = false;
    void CheckGround();
    void PlayAnimationParachute();
    void Attack() override;
    void Renew() override;
    void FrameStep() override;
    void StartDie() override;
    void CancelCombat() override;
    void OnUnitGetInFarSensor(BaseUnit* unit) override;
    void OnUnitGetOutFarSensor(BaseUnit* unit) override;
    void OnUnitGetInNearSensor(BaseUnit* unit) override;
    void OnUnitGetOutNearSensor(BaseUnit* unit) override;
    void PlayAnimationShoot(int trackIndex) override;
    void TrackAimPoint() override;
    engine::Vector2 AimBonePoint(const BaseUnit& target) const override;
    void Configure(const engine::Json& fields) override;
};

}  // namespace game
