#include "bot/MenuRunner.h"

#include <algorithm>
#include <memory>

#include "bot/ScreenClicks.h"
#include "bot/StageRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/Widget.h"
#include "foundation/StaticValue.h"
#include "frontend/menu/StageButton.h"
#include "frontend/upgrade/UpgradeSkillController.h"
#include "frontend/upgrade/UpgradeSoldierController.h"
#include "frontend/upgrade/UpgradeWeaponController.h"
#include "gameplay/hud/UIController.h"

namespace game {

namespace {

// The menu run, shared by the drivers every scene of it gets.
struct MenuRunState {
    MenuRunSettings settings;
    MenuRunResult result;
    bool running = true;
    std::string screen;    // shown now ("" between screens)
    int screenFrames = 0;  // frames since the screen changed or a button was pressed on it
    bool acted = false;    // a button of this screen was pressed
    int finished = 0;      // stages won or given up
    bool givenUp = false;  // a stage was lost every attempt: the run goes back to the map and ends
    std::string stage;     // the stage being played, as the stage panel titled it
    int attempt = 0;
    int64_t stageStart = 0;
    bool shopping = false;  // a Shopper runs at the main menu
    bool shopped = false;   // it ran since the last stage
    std::string afterWin = "StagePanel";  // the screen the win screen's press leads to

    void End(const std::string& how) {
        result.result = how;
        result.frames = engine::Application::FramesRun() + 1;
        running = false;
        engine::Application::Quit(0);
    }
};

engine::ui::Widget* FindShown(const std::string& path) {
    return ScreenClicks::FindShown(path);
}

bool Shown(const std::string& path) {
    return ScreenClicks::Shown(path);
}

bool ClickPath(const std::string& path) {
    return ScreenClicks::ClickShown(path);
}

// What the run expects after pressing on `screen`.
std::string Expected(const std::string& screen) {
    if (screen == "Login") return "Menu";
    if (screen == "Menu") return "WorldMap";
    if (screen == "WorldMap") return "StagePanel";
    if (screen == "StagePanel" || screen == "Lose") return "GamePlay";
    if (screen == "GamePlay") return "Win";
    if (screen == "Win") return "StagePanel";
    if (screen == "Shop") return "Menu";
    return "Login";
}

// The screen the run waits for: the one after the screen shown, or between screens (a scene
// change) the one after the last screen shown.
std::string WaitingOn(const MenuRunState& run) {
    const std::string& from = !run.screen.empty()          ? run.screen
                              : run.result.screens.empty() ? std::string()
                                                           : run.result.screens.back();
    if (from == "Win" && run.finished >= run.settings.stages) return "WorldMap";
    if (from == "Lose" && run.givenUp) return "WorldMap";
    if (from == "Win") return run.afterWin;
    return Expected(from);
}

constexpr const char* kMaps = "MainMenu/PanelSelectStage/Maps";

// The stage button on the shown map page that carries the focus marker: the stage the player
// is up to. Empty when none shows.
std::string FocusedStageButton() {
    engine::ui::Widget* maps = FindShown(kMaps);
    if (maps == nullptr) return {};
    for (const auto& page : maps->children()) {
        if (!page->activeInHierarchy()) continue;
        const std::string pagePath = std::string(kMaps) + "/" + page->name() + "/Stages";
        engine::ui::Widget* stages = FindShown(pagePath);
        if (stages == nullptr) continue;
        for (const auto& button : stages->children())
            if (Shown(pagePath + "/" + button->name() + "/Focus")) return pagePath + "/" + button->name();
    }
    return {};
}

// The stars lit on the stage buttons of the map, by their labels.
void ReadMapStars(MenuRunState& run) {
    engine::ui::Widget* maps = FindShown(kMaps);
    if (maps == nullptr) return;
    for (const auto& page : maps->children()) {
        const std::string pagePath = std::string(kMaps) + "/" + page->name() + "/Stages";
        engine::ui::Widget* stages = page->Find("Stages");
        if (stages == nullptr) continue;
        for (const auto& button : stages->children()) {
            auto* label = button->Find<engine::ui::Text>("Label");
            if (label == nullptr) continue;
            bool played = false;
            for (const MenuStageResult& s : run.result.stages) played = played || s.stage == label->text();
            if (!played) continue;
            int lit = 0;
            for (int i = 1; i <= 3; ++i) {
                auto* star = button->Find<engine::ui::Text>("Stars/Star" + std::to_string(i));
                if (star != nullptr && star->activeInHierarchy() && star->color == StageButton::kStarLit) ++lit;
            }
            run.result.mapStars[label->text()] = lit;
        }
    }
}

// The stage the stage panel is titled with ("STAGE 1.2" -> "1.2").
std::string PanelStage() {
    auto* title = dynamic_cast<engine::ui::Text*>(FindShown("StageInformation/Window/Title"));
    if (title == nullptr) return {};
    const std::string& text = title->text();
    const size_t space = text.rfind(' ');
    return space == std::string::npos ? text : text.substr(space + 1);
}

void EnterScreen(MenuRunState& run, const std::string& screen) {
    run.screen = screen;
    run.screenFrames = 0;
    run.acted = false;
    if (screen.empty()) return;
    // The stage panel sits on the world map: a menu that opens with it (Next on the win screen)
    // shows the map too.
    if (screen == "StagePanel" && (run.result.screens.empty() || run.result.screens.back() != "WorldMap"))
        run.result.screens.push_back("WorldMap");
    if (run.result.screens.empty() || run.result.screens.back() != screen) run.result.screens.push_back(screen);
    if (screen == "GamePlay") {
        run.stageStart = engine::Application::FramesRun();
        run.shopped = false;
    }
    if (screen == "Win" || screen == "Lose") {
        MenuStageResult r;
        r.stage = run.stage;
        r.result = screen == "Win" ? "win" : "lose";
        r.attempt = run.attempt;
        UIController* ui = UIController::Current();
        r.stars = screen == "Win" && ui != nullptr ? ui->hudWin.LitStars() : 0;
        r.frames = engine::Application::FramesRun() - run.stageStart;
        if (!run.result.stages.empty() && run.result.stages.back().stage == r.stage)
            run.result.stages.back() = r;
        else
            run.result.stages.push_back(r);
    }
}

// Whether the spending rule names a purchase the player can pay for with what the records hold.
bool CanBuy() {
    const SpendingState state = SpendingPolicy::FromRecords();
    const std::optional<SpendingTables> tables = SpendingPolicy::GameTables(state);
    return tables && SpendingPolicy::Next(state, *tables).has_value();
}

// A Shopper on the main menu; when it is done the main menu is looked at again.
void StartShopping(MenuRunState& run) {
    run.shopping = true;
    auto* shopper = engine::SceneManager::ActiveScene().CreateGameObject("Shopper")->AddComponent<Shopper>();
    MenuRunState* state = &run;
    shopper->onDone = [state](const ShoppingResult& r) {
        ShoppingResult& all = state->result.shopping;
        all.bought.insert(all.bought.end(), r.bought.begin(), r.bought.end());
        if (r.stuck) {
            all.stuck = true;
            all.why = r.why;
        }
        state->shopping = false;
        state->shopped = true;
        state->acted = false;
        state->screenFrames = 0;
    };
}

// The Ok of the shared notice dialog (what start-up found wrong with the profile, and the like).
constexpr const char* kNoticeOk = "Popup/Notice/Box/BtnOk";

// Presses what the screen asks for, once it has been looked at; true when it pressed.
bool Act(MenuRunState& run) {
    const std::string& s = run.screen;
    // A notice over the screen is read and closed first, as a person closes it; then the screen
    // is looked at again.
    if (Shown(kNoticeOk)) return ClickPath(kNoticeOk);
    if (s == "Menu") {
        if (run.settings.spending && !run.shopped) {
            if (CanBuy()) {
                if (!run.shopping) StartShopping(run);
                run.acted = true;
                return false;
            }
            run.shopped = true;
        }
        run.acted = ClickPath("MainMenu/PanelMainMenu/Buttons/BtnCampaign");
    } else if (s == "WorldMap") {
        if (run.finished >= run.settings.stages || run.givenUp) {
            ReadMapStars(run);
            run.End("done");
            return false;
        }
        const std::string button = FocusedStageButton();
        run.acted = !button.empty() && ClickPath(button);
    } else if (s == "StagePanel") {
        const std::string stage = PanelStage();
        if (stage != run.stage) {
            run.stage = stage;
            run.attempt = 0;
        }
        ++run.attempt;
        ClickPath("StageInformation/Window/Difficulty/Normal");
        run.acted = ClickPath("StageInformation/Window/BtnPlay");
    } else if (s == "Win") {
        ++run.finished;
        // With something to buy it goes home to spend before the next stage.
        const bool last = run.finished >= run.settings.stages;
        const bool shop = !last && run.settings.spending && CanBuy();
        run.afterWin = shop ? "Menu" : "StagePanel";
        run.acted = ClickPath(last ? "Win/BtnSelectStage" : shop ? "Win/BtnHome" : "Win/BtnNextStage");
    } else if (s == "Lose") {
        if (run.attempt < MenuRunner::kAttempts) {
            ++run.attempt;
            run.acted = ClickPath("Lose/BtnRetry");
        } else {
            ++run.finished;
            run.givenUp = true;
            run.acted = ClickPath("Lose/BtnSelectStage");
        }
    } else {
        run.acted = true;  // the title and the stage leave by themselves
        return false;
    }
    return run.acted;
}

// Each scene's part of the menu run: looks at the screen every frame and presses on it.
class MenuDriver : public engine::Component {
public:
    std::shared_ptr<MenuRunState> run;

    void Update() override {
        MenuRunState* r = run.get();
        if (r == nullptr || !r->running) return;
        // While it spends, the main panel between two upgrade panels is part of the shopping.
        std::string shown = MenuRunner::ScreenShown();
        if (r->shopping && shown == "Menu") shown = "Shop";
        if (shown != r->screen)
            EnterScreen(*r, shown);
        else
            ++r->screenFrames;
        const int bound = r->screen == "GamePlay" ? static_cast<int>(StageRunner::kDefaultFrameLimit)
                          : r->screen == "Shop" || r->shopping ? MenuRunner::kShopFrames
                                                               : MenuRunner::kScreenFrames;
        if (r->screenFrames > bound) {
            r->result.waitingOn = WaitingOn(*r);
            r->result.screenShown = r->screen.empty() ? "none" : r->screen;
            engine::Log::Error("Menu run: stuck on " + r->result.screenShown + ", waiting for " + r->result.waitingOn);
            r->End("stuck");
            return;
        }
        if (r->acted || r->screen.empty() || r->screenFrames < MenuRunner::kLookFrames) return;
        // A press gives the screen it leads to its full time to come.
        if (Act(*r)) r->screenFrames = 0;
    }
    std::string_view TypeName() const override { return "MenuDriver"; }
};

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

std::string MenuRunResult::ToJsonLine() const {
    std::string stageList;
    for (const MenuStageResult& s : stages) {
        if (!stageList.empty()) stageList += ",";
        stageList += engine::Format(
            "{{\"stage\":\"{0}\",\"difficulty\":\"normal\",\"result\":\"{1}\",\"attempt\":{2},\"stars\":{3},"
            "\"frames\":{4}}}",
            {s.stage, s.result, s.attempt, s.stars, static_cast<long long>(s.frames)});
    }
    std::string starList;
    for (const auto& [stage, stars] : mapStars) {
        if (!starList.empty()) starList += ",";
        starList += engine::Format("\"{0}\":{1}", {stage, stars});
    }
    std::string screenList;
    for (const std::string& s : screens) screenList += (screenList.empty() ? "" : ",") + Quoted(s);
    const std::string stuck =
        result == "stuck" ? engine::Format(",\"waitingOn\":\"{0}\",\"screen\":\"{1}\"", {waitingOn, screenShown})
                          : std::string();
    return engine::Format(
        "{{\"result\":\"{0}\"{1},\"seed\":{2},\"frames\":{3},\"stages\":[{4}],\"mapStars\":{{{5}}},\"screens\":[{6}],"
        "\"bought\":{7}{8}{9}}}",
        {result, stuck, static_cast<long long>(seed), static_cast<long long>(frames), stageList, starList, screenList,
         shopping.BoughtJson(), shopping.stuck ? ",\"shoppingStuck\":" + Quoted(shopping.why) : std::string(),
         profileKept ? std::string() : std::string(",\"saved\":false")});
}

std::string MenuRunner::ScreenShown() {
    const std::string scene = engine::SceneManager::ActiveScene().name();
    if (scene == StaticValue::SCENE_LOGIN) return "Login";
    if (scene == StaticValue::SCENE_MENU) {
        if (Shown("StageInformation")) return "StagePanel";
        if (Shown(UpgradeWeaponController::kRoot) || Shown(UpgradeSoldierController::kRoot) ||
            Shown(UpgradeSkillController::kRoot))
            return "Shop";
        if (Shown("MainMenu/PanelSelectStage")) return "WorldMap";
        if (Shown("MainMenu/PanelMainMenu")) return "Menu";
        return {};
    }
    if (scene == StaticValue::SCENE_GAME_PLAY) {
        if (Shown("Win")) return "Win";
        if (Shown("Lose")) return "Lose";
        return "GamePlay";
    }
    return {};
}

ShoppingResult MenuRunner::Shop(uint64_t seed, int64_t frames, engine::Platform* platform) {
    ShoppingResult result;
    bool ended = false;
    // The menu opens on its main panel; the Shopper starts once it has been looked at.
    engine::SceneManager::LoadSceneNow(StaticValue::SCENE_MENU);
    auto* shopper = engine::SceneManager::ActiveScene().CreateGameObject("Shopper")->AddComponent<Shopper>();
    shopper->onDone = [&result, &ended](const ShoppingResult& r) {
        result = r;
        ended = true;
        engine::Application::Quit(0);
    };
    engine::ApplicationOptions options;
    options.headless = platform == nullptr;
    options.frames = frames;
    options.seed = seed;
    engine::Application::Run(options, platform);
    if (!ended) {
        result.stuck = true;
        result.why = "out of frames";
    }
    engine::Input::Scripted().Clear();
    return result;
}

MenuRunResult MenuRunner::Run(const MenuRunSettings& settings, const std::string& firstScene,
                              engine::Platform* platform) {
    auto shared = std::make_shared<MenuRunState>();
    shared->settings = settings;
    shared->result.seed = settings.seed;
    // Every scene of the run gets a driver; a GamePlay scene also gets the built-in player (and
    // the campaign mode, the HUD and the buttons with it). Scene listeners stay for the
    // process: this one holds the run weakly and does nothing once it is over.
    std::weak_ptr<MenuRunState> weak = shared;
    engine::SceneManager::AddSceneLoadedListener([weak](engine::Scene& scene) {
        std::shared_ptr<MenuRunState> run = weak.lock();
        if (run == nullptr || !run->running) return;
        if (scene.name() == StaticValue::SCENE_GAME_PLAY) {
            StageRunSettings stage;
            stage.stage = run->stage;
            stage.bot = true;
            stage.seed = run->settings.seed;
            if (!StageRunner::Build(stage)) {
                engine::Log::Error("Menu run: stage " + run->stage + " could not be set up");
                run->End("stuck");
                return;
            }
        }
        scene.CreateGameObject("MenuDriver")->AddComponent<MenuDriver>()->run = run;
    });
    engine::SceneManager::LoadSceneNow(firstScene);

    engine::ApplicationOptions options;
    options.headless = settings.headless || platform == nullptr;
    const int64_t perStage = StageRunner::kDefaultFrameLimit * kAttempts + 8 * kScreenFrames;
    options.frames = settings.frames >= 0 ? settings.frames : perStage * std::max(settings.stages, 1);
    options.seed = settings.seed;
    engine::Application::Run(options, options.headless ? nullptr : platform);
    if (shared->running) shared->result.frames = engine::Application::FramesRun();
    shared->running = false;
    engine::Input::Scripted().Clear();
    return shared->result;
}

}  // namespace game
