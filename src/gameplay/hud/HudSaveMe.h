#pragma once
// The save-me popup: after the soldier's first death in a stage it offers a revive for 30 gems
// (or an advert) while a countdown runs; declining or the end of the countdown ends the run.
#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "gameplay/hud/HudScreen.h"

namespace game {

class HudSaveMe : public HudScreen {
public:
    static constexpr float kHeadTravel = 500;  // px along the progress bar

    int timeOut = 10;  // seconds
    engine::Color colorEnoughCoin{1, 1, 1, 1};
    // Shows or hides the in-game controls (the HUD sets it).
    std::function<void(bool)> activeIngameUI;

    void Open(float progress);
    // Declined or timed out: the run ends as lost.
    void Close();
    // Revives for gems; nothing happens when fewer than the price are owned.
    void ReviveByGem();
    void WatchAds();

    bool IsCountingDown() const { return counting_; }
    int SecondsShown() const { return shown_; }

protected:
    void OnBind() override;

private:
    engine::Coroutine CountDown();
    void StopCountDown();
    bool counting_ = false;
    int shown_ = 0;
};

}  // namespace game
