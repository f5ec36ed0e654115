#pragma once
// The bomber: crosses the screen once from the side it is given, dropping a bomb at every
// attack interval, target or not, and leaves 2 past the far edge.
#include <string>

#include "enemies/vehicles/EnemyAircraft.h"

namespace game {

class EnemyBomber : public EnemyAircraft {
public:
    static constexpr float kScreenExit = 2;
    static constexpr float kThrowTimeScale = 3;

    std::string bombPrefab = "Enemy/Vehicles/bomb";
    std::string bombReleasePointName = "BombReleasePoint";
    bool isFromLeft = true;
    int bombsDropped = 0;
    void ReleaseBomb();
    void TrackOutOfScreen();

    void Awake() override;
    void LoadScriptableObject() override;
    void Attack() override;
    void Renew() override;
    void FrameStep() override;
    void PlayAnimationThrow() override;
    void Configure(const engine::Json& fields) override;

protected:
    void OnFlyingAnimationCompleted(const std::string& animation) override;

private:
    engine::GameObject* releasePoint_ = nullptr;
};

}  // namespace game
