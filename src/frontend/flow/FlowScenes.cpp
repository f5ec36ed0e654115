/*
 * Drives the opening chain of scenes: the login screen loads the root scene, root sets up the
 * shared overlays and loads the login scene, and login loads the data before fading to the menu.
 * FlowStartup keeps the load result in one program-wide state, so returning to the login scene
 * does not load again.
 */
#include "frontend/flow/FlowScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "foundation/StaticValue.h"
#include "frontend/flow/Popup.h"
#include "frontend/flow/SceneFading.h"
#include "frontend/flow/ScenePopUp.h"
#include "gameplay/sound/SoundManager.h"
#include "online/MasterInfo.h"

namespace game {

namespace {
struct StartupState {
    // `ran` separates "not tried yet" from "tried and failed"; `loaded` has meaning only once
    // `ran` is true.
    FlowStartup::Loader loader;
    bool ran = false;
    bool loaded = false;
};
StartupState& Startup() {
    static StartupState s;
    return s;
}
}  // namespace

void FlowStartup::SetDataLoader(Loader loader) {
    // Must be set before the first LoadDataOnce; a loader given later is not called until Reset,
    // which also clears the loader itself.
    Startup().loader = std::move(loader);
}

bool FlowStartup::LoadDataOnce() {
    StartupState& s = Startup();
    if (!s.ran) {
        // Set before the loader is called, so a failed load is not retried and a nested call
        // returns at once, with false.
        s.ran = true;
        // Having no loader counts as success.
        s.loaded = s.loader ? s.loader() : true;
        if (!s.loaded) engine::Log::Error("[Login] The static data and records did not fully load; the game goes on");
    }
    return s.loaded;
}

bool FlowStartup::DataLoaded() {
    return Startup().ran && Startup().loaded;
}

void FlowStartup::Reset() {
    Startup() = StartupState{};
}

void LoginScreen::Start() {
    // Guest login at once: the e-mail login is not offered, so the screen never waits.
    engine::SceneManager::LoadScene(StaticValue::SCENE_ROOT);
}

void Root::Awake() {
    // Called for their effect, before Start moves on to the login scene; the returned instances
    // aren't needed here.
    SceneFading::Instance();
    ScenePopUp::Instance();
}

void Root::Start() {
    engine::SceneManager::LoadScene(StaticValue::SCENE_LOGIN);
}

void Login::Awake() {
    canvas_ = gameObject()->AddComponent<engine::ui::UiCanvas>();
    canvas_->LoadScreen(kScreen);
    textVersion_ = canvas_->Find<engine::ui::Text>("Title/Version");
    textStatus_ = canvas_->Find<engine::ui::Text>("Title/Status");
    // Labels missing from the screen are skipped, so a changed layout loses text rather than
    // crashing.
    if (auto* name = canvas_->Find<engine::ui::Text>("Title/Name")) name->SetText(kGameName);
    if (textVersion_ != nullptr) textVersion_->SetText(VersionText());
    Popup::Instance();
}

void Login::Start() {
    StartCoroutine(LoadThenLeave(), "LoadThenLeave");
}

engine::Coroutine Login::LoadThenLeave() {
    // One frame of the title first, so the name and version are up while the data loads.
    co_await engine::NextFrame();
    // The result is ignored on purpose: a failed load is logged and the player still reaches the
    // menu. Sound is initialised next because PlayAsGuest plays an effect straight away.
    FlowStartup::LoadDataOnce();
    SoundManager::Init();
    if (textStatus_ != nullptr) textStatus_->SetText("");
    // Written again after the load, so the label shows the version MasterInfo reports now rather
    // than the one read in Awake.
    if (textVersion_ != nullptr) textVersion_->SetText(VersionText());
    PlayAsGuest();
}

std::string Login::VersionText() {
// GCC 12 at -O3 takes the text put in front of a string for an overlapping copy (a false
// -Wrestrict inside std::string's operator+).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    return "v" + std::to_string(MasterInfo::Instance().Version());
#pragma GCC diagnostic pop
}

void Login::PlayAsGuest() {
    SoundManager::PlaySfx("sfx_explosive");
    SceneFading::Instance()->FadeOutAndLoadScene(StaticValue::SCENE_MENU, true, kFadeRate);
}

// Only registers the builders; each scene's object and component are created when its builder
// runs. Register them before the first of these scenes is loaded by name.
void RegisterFlowScenes() {
    engine::SceneManager::RegisterScene(StaticValue::SCENE_LOGIN_SCREEN, [](engine::Scene& scene) {
        scene.CreateGameObject("LoginScreen")->AddComponent<LoginScreen>();
    });
    engine::SceneManager::RegisterScene(
        StaticValue::SCENE_ROOT, [](engine::Scene& scene) { scene.CreateGameObject("Root")->AddComponent<Root>(); });
    engine::SceneManager::RegisterScene(
        StaticValue::SCENE_LOGIN, [](engine::Scene& scene) { scene.CreateGameObject("Login")->AddComponent<Login>(); });
}

}  // namespace game
