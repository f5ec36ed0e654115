#pragma once
// One stage on a world-map page: its id as label, lit stars once it is passed on Normal (one per
// difficulty passed), the lock otherwise, and the focus marker on the stage the player is up to.
// Pressing a playable stage posts ClickStageOnWorldMap with its id.
#include <string>

#include "frontend/menu/MenuRules.h"
#include "gameplay/hud/HudScreen.h"

namespace game {

class StageButton : public HudScreen {
public:
    static constexpr engine::Color kOpenColor{0.95f, 0.62f, 0.15f, 1};
    static constexpr engine::Color kLockedColor{0.36f, 0.38f, 0.42f, 1};
    static constexpr engine::Color kStarLit{1.0f, 0.84f, 0.2f, 1};
    static constexpr engine::Color kStarUnlit{0.2f, 0.2f, 0.24f, 1};

    std::string stageNameId;
    StageButtonLook look;

    void Load(const StageProgress& progress);
    void SelectStage();
    void ActiveStars(int number);

protected:
    void OnBind() override;
};

}  // namespace game
