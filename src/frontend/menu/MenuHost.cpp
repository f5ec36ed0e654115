/*
 * Gives the menu its dialog and a plain host that passes requests on to the engine's scenes and
 * audio, the Popup and the log. A question or notice goes from the host to MenuDialog, which keeps
 * the callbacks until a button answers or the dialog is hidden. Without a usable dialog the host
 * answers at once, so the caller's flow does not stall.
 */
#include "frontend/menu/MenuHost.h"

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "foundation/StaticValue.h"
#include "frontend/flow/Popup.h"
#include "progression/rewards/ProfileStartup.h"

namespace game {

void MenuDialog::OnBind() {
    if (auto* b = FindButton("Window/BtnYes")) b->onClick = [this] { Answer(true); };
    if (auto* b = FindButton("Window/BtnNo")) b->onClick = [this] { Answer(false); };
    // Ok counts as yes, which is why Notice hands its callback over in the yes position.
    if (auto* b = FindButton("Window/BtnOk")) b->onClick = [this] { Answer(true); };
    // The base class has to be named here, because the five-argument Show declared in MenuDialog
    // hides the inherited one.
    HudScreen::Show(false);
}

void MenuDialog::Show(const std::string& text, const std::string& title, bool yesNo, std::function<void()> yes,
                      std::function<void()> no) {
    Load();
    yes_ = std::move(yes);
    no_ = std::move(no);
    SetText("Window/Title", title);
    SetText("Window/Message", text);
    SetActive("Window/BtnYes", yesNo);
    SetActive("Window/BtnNo", yesNo);
    SetActive("Window/BtnOk", !yesNo);
    HudScreen::Show(true);
}

void MenuDialog::Answer(bool yes) {
    // Once the dialog is closed, another press does nothing, so one question cannot be answered
    // twice.
    if (!IsShown()) return;
    // The callback is moved into a local before Hide, which clears both members. Running it last
    // also lets it open a new dialog: the new texts and callbacks are then not wiped by the
    // closing of the old one.
    std::function<void()> fn = yes ? std::move(yes_) : std::move(no_);
    Hide();
    if (fn) fn();
}

void MenuDialog::Hide() {
    // Hiding drops both callbacks without calling them, which also releases whatever they
    // captured.
    yes_ = nullptr;
    no_ = nullptr;
    HudScreen::Show(false);
}

void DefaultMenuHost::Confirm(const std::string& text, const std::string& title, std::function<void()> yes,
                              std::function<void()> no) {
    if (dialog != nullptr && dialog->Load()) {
        dialog->Show(text, title, true, std::move(yes), std::move(no));
        return;
    }
    engine::Log::Warning("[Menu] No dialog to ask \"" + text + "\": answered no");
    // No is the answer that leaves a question's action undone, so it stands in when nobody can be
    // asked. An empty callback is skipped.
    if (no) no();
}

void DefaultMenuHost::Notice(const std::string& text, const std::string& title, std::function<void()> ok) {
    if (dialog != nullptr && dialog->Load()) {
        dialog->Show(text, title, false, std::move(ok), nullptr);
        return;
    }
    engine::Log::Warning("[Menu] No dialog to show \"" + text + "\"");
    if (ok) ok();
}

void DefaultMenuHost::Toast(const std::string& text) {
    Popup::Instance()->ShowToastMessage(text);
}

bool DefaultMenuHost::IsDialogShown() const {
    return dialog != nullptr && dialog->IsShown();
}

bool DefaultMenuHost::HideDialog() {
    // The result tells the caller whether a dialog was there to close. Neither the yes nor the no
    // callback runs on this path.
    if (!IsDialogShown()) return false;
    dialog->Hide();
    return true;
}

void DefaultMenuHost::LoadSceneWithLoading(const std::string& scene) {
    engine::SceneManager::LoadScene(scene);
}

void DefaultMenuHost::PlayMusic(const std::string& name) {
    engine::Audio::Engine().PlayMusic(name, true, 0.0f);
}

void DefaultMenuHost::PlaySfx(const std::string& name, float db) {
    engine::Audio::Engine().PlayOneShot(name, db);
}

void DefaultMenuHost::PlayClick() {
    // Goes through the virtual PlaySfx, so a derived host that overrides PlaySfx changes the click
    // as well.
    PlaySfx("sfx_click", 0.0f);
}

void DefaultMenuHost::StopAllSfx() {
    engine::Audio::Engine().StopEffects();
}

void DefaultMenuHost::Quit() {
    ProfileStartup::Shutdown();
    engine::Application::Quit(0);
}

void DefaultMenuHost::OpenStore() {
    engine::Log::Info("[Menu] Store page: " + StaticValue::storeUrl());
}

void DefaultMenuHost::ToastLong(const std::string& text) {
    Popup::Instance()->ShowToastMessage(text, Popup::ToastLength::Long);
}

void DefaultMenuHost::ShowWait(int seconds) {
    Popup::Instance()->ShowInstantLoading(seconds);
}

void DefaultMenuHost::HideWait() {
    Popup::Instance()->HideInstantLoading();
}

void DefaultMenuHost::ShowRewards(const RewardList& rewards) {
    Popup::Instance()->ShowReward(rewards);
}

}  // namespace game
