#pragma once
// The built-in player going through the game's screens as a person does: from the title to the
// world map, the stage the map marks as the one it is up to at Normal, the stage itself (the same
// BotPlayer as a --stage run), Next on the win screen (Retry on a loss), and so on for a number
// of stages; then Select stage back to the world map, where it reads the stars shown, and the run
// ends. It only presses buttons by their widget path in the scene's canvases, as a finger would,
// and tells the screens apart by what is shown. A screen that does not go away within a bound
// number of frames ends the run as "stuck".
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bot/Shopper.h"

namespace engine {
class Platform;
}

namespace game {

struct MenuRunSettings {
    int stages = 1;  // stages to win (or to give up on) before going back to the map
    uint64_t seed = 1;
    int64_t frames = -1;  // limit; -1: a stage run's limit for every stage, and the menus' time
    bool headless = true;
    bool spending = true;  // at the main menu it spends what it holds (Shopper) before playing on
};

// One stage as the menu run played it: the last attempt's result.
struct MenuStageResult {
    std::string stage;
    std::string result = "timeout";  // "win", "lose" or "timeout"
    int attempt = 1;
    int stars = 0;       // the win screen's stars
    int64_t frames = 0;  // frames of the last attempt, from the GamePlay scene's first frame
};

struct MenuRunResult {
    std::string result = "timeout";  // "done", "stuck" or "timeout"
    std::string waitingOn;           // "stuck": the screen it waited for
    std::string screenShown;         // "stuck": the screen that stayed
    uint64_t seed = 1;
    int64_t frames = 0;
    std::vector<MenuStageResult> stages;
    std::vector<std::string> screens;     // "Login", "Menu", "Shop", "WorldMap", "StagePanel", "GamePlay", "Win", "Lose"
    std::map<std::string, int> mapStars;  // stars the world map shows at the end, by stage played
    bool profileKept = true;              // false: the profile cannot be written ("saved":false)
    ShoppingResult shopping;              // what it bought at the main menu, and why a shopping stopped

    // {"result":"done","seed":1,"frames":N,"stages":[...],"mapStars":{...},"screens":[...],
    // "bought":[...]}, with ,"saved":false at the end when the profile cannot be written
    std::string ToJsonLine() const;
};

class MenuRunner {
public:
    // Frames a menu screen may stay up, or a scene change take, before the run is stuck.
    static constexpr int kScreenFrames = 900;
    // Frames the upgrade panels may stay up while the built-in player spends.
    static constexpr int kShopFrames = 60000;
    // Frames a screen is looked at before its button is pressed (the fade and the entry settle).
    static constexpr int kLookFrames = 30;
    // Attempts of one stage before it is given up.
    static constexpr int kAttempts = 3;

    // Spends at the main menu in the Menu scene loaded straight away (after a --stage run), and
    // answers what was bought; `frames` bounds it.
    static ShoppingResult Shop(uint64_t seed, int64_t frames, engine::Platform* platform = nullptr);

    // The screen the active scene shows: one of the names of MenuRunResult::screens, or empty
    // between them (loading, fading).
    static std::string ScreenShown();

    // Loads `firstScene` (the title; the front end's scenes must be registered) and runs the
    // frame loop until the run ends.
    static MenuRunResult Run(const MenuRunSettings& settings, const std::string& firstScene,
                             engine::Platform* platform = nullptr);
};

}  // namespace game
