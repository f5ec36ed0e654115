#pragma once
// The grenadier: two grenades at least 3 s apart, a short pause, three shots with the aim pose,
// a short pause, and again. Each mode is ready only 1 s after the switch.
#include "enemies/EnemyShooter.h"

namespace game {

class EnemyGrenade : public EnemyThrower {
public:
    static constexpr float kThrowInterval = 3;
    static constexpr float kReadyAfterSwitch = 1;
    static constexpr float kSwitchPause = 0.5f;
    static constexpr int kShotsPerRound = 3;
    static constexpr int kThrowsPerRound = 2;
    static constexpr int kTrackWeapon = 2;

    std::string grenadeName = "Grenade";  // the hand-held grenade shown in grenade mode
    std::string idleGun = "idle_gun", idleNade = "idle_nade";
    bool isUsingGun = false;
    int bulletShot = 0;
    int grenadeThrew = 0;
    float lastTimeThrowGrenade = -1000;
    void SwitchWeapon(bool useGun);
    void Attack() override;
    void HandleAnimationEvent(const std::string& eventName) override;
    void HandleAnimationCompleted(const std::string& animation) override;
    void Renew() override;
    void OnActivated() override { SwitchWeapon(false); }
    void FrameStep() override;
    void InitSortingOrder() override;
    void PlayAnimationShoot(int trackIndex) override;
    void PlayAnimationThrow() override;
    void PlayAnimationIdle() override;
    void ActiveAim(bool isActive) override;
    void Awake() override;
    void Configure(const engine::Json& fields) override;

private:
    engine::GameObject* handGrenade_ = nullptr;
};

}  // namespace game
