/*
 * Shows one message on its own object in the active scene: Awake builds the canvas and finds the
 * text, Create writes the message, and Start schedules the destruction of the whole object.
 */
#include "frontend/flow/Toast.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"

namespace game {

Toast* Toast::Create(std::string_view message) {
    Toast* toast = engine::SceneManager::ActiveScene().CreateGameObject("Toast")->AddComponent<Toast>();
    // Awake must have run by now, since it finds the text widget; while text_ is null the message
    // is dropped.
    toast->ShowToast(message);
    return toast;
}

void Toast::Awake() {
    canvas_ = gameObject()->AddComponent<engine::ui::UiCanvas>();
    canvas_->sortingOrder = kSortingOrder;
    canvas_->LoadScreen(kScreen);
    text_ = canvas_->Find<engine::ui::Text>("Toast/Box/Message");
}

void Toast::Start() {
    engine::GameObject* self = gameObject();
    Invoke("DestroyToast", kLifeSeconds, [self] { engine::Destroy(self); });
}

void Toast::ShowToast(std::string_view message) {
    if (text_ != nullptr) text_->SetText(std::string(message));
}

std::string Toast::text() const {
    return text_ != nullptr ? text_->text() : std::string();
}

}  // namespace game
