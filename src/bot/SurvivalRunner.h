#pragma once
// A survival run straight from the command line: builds the GamePlay scene in survival mode
// with its arena, the mode and the HUD, starts it from the guide (a person's click, or the
// built-in player's), plays until the result screen (then kEndScreenFrames more) or the frame
// limit, and reports the result as one JSON line.
#include <cstdint>
#include <string>

namespace engine {
class Platform;
class Scene;
}  // namespace engine

namespace game {

struct SurvivalRunSettings {
    int arena = 0;  // 1-based; 0: one at random
    bool tournament = false;
    bool bot = false;
    uint64_t seed = 1;
    int64_t frames = -1;  // limit; -1: the default limit of a survival run
    bool headless = true;
};

struct SurvivalRunResult {
    std::string result = "timeout";  // "dead", "timeout" (the frame limit) or "quit" (left or closed)
    int arena = 0;                   // the arena played
    bool tournament = false;
    uint64_t seed = 1;
    int64_t frames = 0;
    bool built = false;          // the arena and the mode could be set up
    std::string survivalFields;  // ,"waves":W,"wave":N,... appended inside the line's braces
    std::string refused;         // why a tournament run could not be entered (then nothing was built)

    // {"result":"dead","arena":1,"tournament":false,"seed":1,"frames":F,"waves":W,"wave":N,
    // "score":T,"kills":K,"coinsPaid":C,"seasonScore":P}
    std::string ToJsonLine() const;
};

class SurvivalRunner {
public:
    static constexpr int64_t kDefaultFrameLimit = 60 * 300;
    static constexpr const char* kGuideStart = "SurvivalGuide/Popup/BtnStart";

    // The built-in player of the run, in its scene.
    static void AttachBot(engine::Scene& scene);
    // A tournament run from the command line is entered as the menu enters one: the date
    // service's answer in hand (the week and day rolled over to its date), the tournament open
    // (stage 1.3 passed on Normal), a run of the day left and its ticket or gems paid, once.
    // False, with the reason in `why` and nothing taken, when it cannot be entered.
    static bool EnterTournament(std::string& why);
    // Builds the scene, then runs the frame loop; the engine must be set up.
    static SurvivalRunResult Run(const SurvivalRunSettings& settings, engine::Platform* platform = nullptr);
};

}  // namespace game
