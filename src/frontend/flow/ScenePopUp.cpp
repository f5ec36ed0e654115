/*
 * Shows a status line that outlives scene changes. The public methods differ in markup and colour
 * and meet in Show, which stores the marked-up text, draws the plain one and has Trigger raise the
 * banner and schedule its hiding.
 */
#include "frontend/flow/ScenePopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "foundation/Singleton.h"

namespace game {

ScenePopUp* ScenePopUp::Instance() {
    return Singleton<ScenePopUp>::Instance();
}

void ScenePopUp::Awake() {
    // A later copy stops here, before Claim, so the first instance and its banner remain in use.
    if (Singleton<ScenePopUp>::Exists()) {
        engine::Destroy(gameObject());
        return;
    }
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    Singleton<ScenePopUp>::Claim(this);
    canvas_ = gameObject()->AddComponent<engine::ui::UiCanvas>();
    canvas_->sortingOrder = kSortingOrder;
    banner_ = canvas_->LoadScreen(kScreen);
    text_ = canvas_->Find<engine::ui::Text>("StatusBanner/Message");
    if (banner_ != nullptr) banner_->SetActive(false);
}

void ScenePopUp::Show(std::string_view message, std::string markup, engine::Color color) {
    // Stored even when the text widget was not found, so messageText still reports the latest
    // message.
    messageText_ = std::move(markup);
    if (text_ != nullptr) {
        text_->SetText(std::string(message));
        text_->color = color;
    }
    Trigger();
}

void ScenePopUp::ShowMessage(std::string_view message) {
    Show(message, std::string(message), kPlainColor);
}

void ScenePopUp::ShowSuccesMessage(std::string_view message) {
    Show(message, "<color=white>" + std::string(message) + "</color>", engine::Color::White());
}

void ScenePopUp::ShowErrorMessage(std::string_view message) {
    Show(message, "<color=red>" + std::string(message) + "</color>", engine::Color{1, 0, 0, 1});
}

bool ScenePopUp::IsShown() const {
    return banner_ != nullptr && banner_->activeSelf();
}

void ScenePopUp::Trigger() {
    if (banner_ == nullptr) return;
    banner_->SetActive(true);
    // Drops the earlier timer, so a new message gets its full 2.5 seconds.
    CancelInvoke("HideBanner");
    Invoke("HideBanner", kShownSeconds, [this] { banner_->SetActive(false); });
}

}  // namespace game
