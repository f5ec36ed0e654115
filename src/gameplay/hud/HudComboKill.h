#pragma once
// The kill-combo display: the count and its clip at each kill, fading through the last second
// of the timeout, whose end also ends the soldier's combo.
#include <string>
#include <vector>

#include "gameplay/hud/HudScreen.h"

namespace game {

class HudComboKill : public HudScreen {
public:
    static constexpr float kOddQuieterDb = -15;

    float timeOutResetCombo = 2.0f;
    std::vector<std::string> sfxComboKills{"sfx_combo_kill_1", "sfx_combo_kill_2", "sfx_combo_kill_3",
                                           "sfx_combo_kill_4", "sfx_combo_kill_5"};
    std::string comboKillMax = "sfx_combo_kill_max";

    void Init();
    void UpdateComboKills(int count);
    // Called every frame with the game's frame time.
    void Tick(float dt);

    bool IsCounting() const { return counting_; }
    float Opacity() const;
    int shownCount() const { return count_; }
    // The clip and gain a count plays (for the display and its tests).
    std::pair<std::string, float> ClipFor(int count) const;

protected:
    void OnBind() override { Init(); }

private:
    void SetOpacity(float a);
    bool counting_ = false;
    float counter_ = 0;
    int count_ = 0;
};

}  // namespace game
