/*
 * Connects the menu and settings screens to the game's shared services. Each host offers itself to
 * its scene under the interface type when built and withdraws when destroyed; in between, it
 * forwards calls to the dialog, fading, sound and shutdown code. The hosts hold no dialog or sound
 * state of their own, so what they report is read at the moment of the call.
 * RegisterFrontEndMenuScene installs both hosts whenever the scene is built and hands the settings
 * host its display functions.
 */
#include "frontend/FrontEndMenuHost.h"

#include "engine/core/Application.h"
#include "frontend/flow/Popup.h"
#include "frontend/flow/SceneFading.h"
#include "frontend/flow/Utility.h"
#include "frontend/menu/MainMenu.h"
#include "gameplay/sound/SoundManager.h"
#include "progression/rewards/ProfileStartup.h"

namespace game {

namespace {
constexpr float kFadeRate = 2;
}

FrontEndMenuHost::FrontEndMenuHost(engine::Scene& scene) : scene_(scene) {
    // Registered as MenuHost, not as the concrete class, so the lookup key matches the interface;
    // the destructor must withdraw under the same type.
    scene_.Provide<MenuHost>(this);
}

FrontEndMenuHost::~FrontEndMenuHost() {
    // Uses the stored reference, so the scene must still be alive when its host is destroyed.
    scene_.Withdraw<MenuHost>(this);
}

void FrontEndMenuHost::Confirm(const std::string& text, const std::string& title, std::function<void()> yes,
                               std::function<void()> no) {
    Popup::Instance()->Show(text, title, Popup::PopupType::YesNo, std::move(yes), std::move(no));
}

void FrontEndMenuHost::Notice(const std::string& text, const std::string& title, std::function<void()> ok) {
    Popup::Instance()->Show(text, title, Popup::PopupType::Ok, std::move(ok));
}

void FrontEndMenuHost::Toast(const std::string& text) {
    Popup::Instance()->ShowToastMessage(text);
}

bool FrontEndMenuHost::IsDialogShown() const {
    return Popup::Instance()->IsShowing();
}

bool FrontEndMenuHost::HideDialog() {
    Popup* popup = Popup::Instance();
    // False tells the caller that no dialog was open, so nothing was hidden; true means one was
    // showing and has been told to hide.
    if (!popup->IsShowing()) return false;
    popup->Hide();
    return true;
}

void FrontEndMenuHost::LoadSceneWithLoading(const std::string& scene) {
    SceneFading::Instance()->FadeOutAndLoadScene(scene, true, kFadeRate);
}

void FrontEndMenuHost::PlayMusic(const std::string& name) {
    SoundManager::PlayMusic(name);
}

void FrontEndMenuHost::PlaySfx(const std::string& name, float db) {
    SoundManager::PlaySfx(name, db);
}

void FrontEndMenuHost::PlayClick() {
    SoundManager::PlaySfxClick();
}

void FrontEndMenuHost::StopAllSfx() {
    SoundManager::StopSfx();
}

void FrontEndMenuHost::Quit() {
    // Profile shutdown runs first, while the application has not yet been asked to quit.
    ProfileStartup::Shutdown();
    engine::Application::Quit(0);
}

void FrontEndMenuHost::OpenStore() {
    Utility::OpenStore();
}

void FrontEndMenuHost::ToastLong(const std::string& text) {
    Popup::Instance()->ShowToastMessage(text, Popup::ToastLength::Long);
}

void FrontEndMenuHost::ShowWait(int seconds) {
    Popup::Instance()->ShowInstantLoading(seconds);
}

void FrontEndMenuHost::HideWait() {
    Popup::Instance()->HideInstantLoading();
}

void FrontEndMenuHost::ShowRewards(const RewardList& rewards) {
    Popup::Instance()->ShowReward(rewards);
}

FrontEndSettingsHost::FrontEndSettingsHost(engine::Scene& scene) : scene_(scene) {
    scene_.Provide<SettingsHost>(this);
}

FrontEndSettingsHost::~FrontEndSettingsHost() {
    scene_.Withdraw<SettingsHost>(this);
}

void FrontEndSettingsHost::Confirm(const std::string& text, const std::string& title, std::function<void()> yes,
                                   std::function<void()> no) {
    Popup::Instance()->Show(text, title, Popup::PopupType::YesNo, std::move(yes), std::move(no));
}

void FrontEndSettingsHost::Notice(const std::string& text, const std::string& title) {
    Popup::Instance()->Show(text, title, Popup::PopupType::Ok);
}

void FrontEndSettingsHost::PlayClick() {
    SoundManager::PlaySfxClick();
}

void FrontEndSettingsHost::SetMusicVolume(float volume) {
    SoundManager::AdjustMusicVolume(volume);
}

void FrontEndSettingsHost::SetEffectsVolume(float volume) {
    SoundManager::AdjustSoundVolume(volume);
}

void FrontEndSettingsHost::ApplyDisplay(bool fullscreen, bool vsync) {
    // An empty function makes this a no-op, which is also the state before
    // RegisterFrontEndMenuScene assigns `display`.
    if (display.apply) display.apply(fullscreen, vsync);
}

std::optional<bool> FrontEndSettingsHost::Fullscreen() const {
    // No value means the window state is unknown, which callers must keep apart from false,
    // meaning windowed.
    return display.fullscreen ? display.fullscreen() : std::nullopt;
}

void RegisterFrontEndMenuScene(DisplayControl display) {
    // Captured by value because the builder outlives this call and may run again; each build
    // copies the functions into its new settings host.
    RegisterMenuScene([display](engine::Scene& scene) {
        scene.Service<FrontEndMenuHost>();
        scene.Service<FrontEndSettingsHost>().display = display;
    });
}

}  // namespace game
