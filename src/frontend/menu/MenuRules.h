#pragma once
// The menu's decisions, apart from its widgets: what the back key does, how a stage button and
// the stage panel look for a progress, which rewards the stage panel lists, the star boxes'
// thresholds and the stage the world map opens after a run.
#include <array>
#include <string>

#include "foundation/EnumTraits.h"
#include "foundation/GameEnums.h"
#include "level/MapUtils.h"
#include "profile/static/RewardData.h"

namespace game {

class StaticCampaignStageTable;

// clang-format off
#define SCENE_MENU_MEMBERS(X) \
    X(Main, 0) \
    X(Campaign, 1) \
    X(Soldier, 2) \
    X(Weapons, 3) \
    X(Setting, 4) \
    X(Quests, 5) \
    X(Tournament, 6) \
    X(SkillTree, 7)
// clang-format on
GAME_DEFINE_ENUM(SceneMenu, SCENE_MENU_MEMBERS)

enum class MenuBackAction {
    Ignore,           // the tutorial is running, or the menu waits for the date service's answer
    HideDialog,       // a dialog is on screen: it closes unanswered
    CloseSettings,    // the settings screen closes (storing its values)
    CloseStagePanel,  // the stage panel closes over the world map
    CloseWorldMap,    // back to the main panel
    CloseWeapons,     // the weapons panel: back to the main panel
    CloseSkillTree,   // back to the soldier panel
    ClosePanel,       // the soldier panel or the tournament: back to the main panel
    AskExit,          // on the main panel: "do you want to exit game?"
};

struct MenuBackState {
    bool tutorialRunning = false;
    bool dialogShown = false;
    bool stagePanelOpen = false;
    SceneMenu current = SceneMenu::Main;
    bool settingsOpen = false;
    bool waitingAnswer = false;  // the wait overlay is up for a tournament answer
};

// What the back key does, the first that applies: ignored during the tutorial or while the wait
// overlay is up, the dialog, the
// settings screen, the skill tree (to the soldier panel), the stage panel, the world map, the
// soldier panel or the tournament, then the exit question on the main panel.
MenuBackAction DecideBack(const MenuBackState& state);

struct StageButtonLook {
    int litStars = 0;     // difficulties passed, only once Normal is passed
    bool locked = true;   // not passed on Normal
    bool focus = false;   // the stage the player is up to
    bool playable = false;  // passed on Normal or the stage the player is up to, and its map exists
};

// `mapExists`: the stage's map can be played in this build.
StageButtonLook LookOfStage(const StageProgress& progress, const std::string& stageId, bool mapExists);

struct StagePanelState {
    Difficulty highestPlayable = Difficulty::Normal;
    std::array<bool, 3> locks{};  // by Difficulty value: above the highest playable one
    std::array<bool, 3> ticks{};  // by Difficulty value: passed
    int stars = 0;
};

StagePanelState PanelOfStage(const StageProgress& progress, const std::string& stageId);

// The repeat rewards of the stage at the difficulty once it is passed there, else its first-time
// rewards; empty when the table has neither.
RewardList StageRewardsShown(const StaticCampaignStageTable& table, const std::string& stageId, Difficulty difficulty,
                             bool passed);

// Stars a box of the map needs: an equal share of the map's stars per box (8, 16, 24 of 24).
int BoxStarThreshold(int maxStar, int boxIndex, int boxCount);

// The stage the world map opens on after a run's Next button: the one after the stage just
// played when it can be played, else the stage the player is up to.
std::string StageAfterRun(const StageProgress& progress, const std::string& playedStageId);

}  // namespace game
