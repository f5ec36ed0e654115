#pragma once
// The campaign world map: one page per map with its stage buttons, page dots, the map's stars
// (`currentStar` of `maxStar`), next and previous page buttons and the row of star boxes with
// their thresholds. A stage pressed on the map opens the stage panel.
#include <array>
#include <vector>

#include "foundation/GameEnums.h"
#include "frontend/menu/StageButton.h"
#include "frontend/menu/StageInformation.h"
#include "gameplay/hud/HudScreen.h"

namespace game {

class MapChooser : public HudScreen {
public:
    static constexpr int kBoxCount = 3;
    static constexpr engine::Color kPageActive{1.0f, 0.84f, 0.2f, 1};
    static constexpr engine::Color kPageDeactive{0.35f, 0.37f, 0.42f, 1};

    // Binds the stage panel (its own screen, drawn above the map) and listens to the bus for as
    // long as the owner lives.
    void Start(StageInformation* stageInfo);

    // The panel was shown: the page of the stage a run's Next button asked for (its stage panel
    // opens), else the page of the stage the player is up to; the map navigation is consumed.
    void OnShown();
    void NextMap();
    void PreviousMap();
    void ShowStageInformation(const std::string& stageId);
    // Where the keyboard focus starts on the page: the stage the player is up to, else the last
    // playable one; null when the page has none.
    engine::ui::Widget* FirstFocus() const;
    void UpdateWorldMapInformation();

    int currentMapIndex = 0;
    int currentStar = 0;
    int maxStar = 0;
    int totalMap = 0;
    int totalDifficulty = 0;
    // Buttons by page, in stage order.
    std::vector<std::vector<StageButton>> pages;
    StageInformation* stageInfoController = nullptr;

protected:
    void OnBind() override;

private:
    void SelectMapOf(const std::string& stageId);
};

}  // namespace game
