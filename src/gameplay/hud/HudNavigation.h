#pragma once
// Leaving a run from its screens: retry, the world map, the next stage, home and the upgrade
// screens. The menu reads where to go from the two navigation values when it opens.
#include <string_view>

#include "foundation/FrontEndEnums.h"

namespace game {

struct HudNavigation {
    // Where the menu opens next (read by the menu scene).
    static inline MainMenuNavigation mainMenu = MainMenuNavigation::None;
    static inline WorldMapNavigation mapChooser = WorldMapNavigation::None;

    // Shown on the HUD when the way asked for leads to a scene that is not there.
    static constexpr std::string_view kNotAvailable = "That screen is not available.";

    // Each answers false when it cannot leave: the run then stays as it was, with a notice.
    static bool Retry();
    static bool SelectStage();
    static bool NextStage();
    static bool Home();
    static bool Upgrade(MainMenuNavigation screen);
};

}  // namespace game
