#pragma once
// The helicopter: flies to the camera's next patrol point, settles for a second, then hovers
// facing the soldier and fires volleys of homing missiles, each missile turned one step of
// -45, 0, +45 degrees further, until its hover time is up and it moves on.
#include <string>

#include "enemies/vehicles/EnemyAircraft.h"

namespace game {

class EnemyHelicopter : public EnemyAircraft {
public:
    static constexpr float kArriveDistance = 0.05f;
    static constexpr float kSettleTime = 1;
    static constexpr float kTilt = 15;
    static constexpr float kMinIdle = 5, kMaxIdle = 7;

    std::string bombPrefab = "Bullet/homing_missile", dustMuzzlePrefab;
    std::string missileReleasePointName = "MissileReleasePoint";
    int indexMove = 0;
    int indexRotate = -1;
    bool isMovingToDestination = true;
    float lastTimeIdle = 0, timeIdle = 5;
    int volleys = 0, missilesFired = 0;
    void GetNextDestination();
    void ReleaseMissile();
    void ActiveMuzzle();
    // The skeleton's tilt about the view axis, degrees.
    float Tilt() const;

    void Awake() override;
    void LoadScriptableObject() override;
    void UpdateDirection() override;
    void Attack() override;
    void Renew() override;
    void FrameStep() override;
    void ReadyToAttack() override;
    void Configure(const engine::Json& fields) override;

private:
    void SetTilt(float degrees);
    engine::GameObject *releasePoint_ = nullptr, *dustMuzzle_ = nullptr;
};

}  // namespace game
