#pragma once
// Leaving a run from its screens: retry, the world map, the next stage, home and the upgrade
// screens. The menu reads where to go from the two navigation values when it opens.
#include "foundation/FrontEndEnums.h"

namespace game {

struct HudNavigation {
    // Where the menu opens next (read by the menu scene).
    static inline MainMenuNavigation mainMenu = MainMenuNavigation::None;
    static inline WorldMapNavigation mapChooser = WorldMapNavigation::None;

    static void Retry();
    static void SelectStage();
    static void NextStage();
    static void Home();
    static void Upgrade(MainMenuNavigation screen);
};

}  // namespace game
