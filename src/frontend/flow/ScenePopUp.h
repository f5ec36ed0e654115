#pragma once
// The one-line status banner over every scene. One per process (made like the fader; a later
// copy destroys itself): a message slides in for a moment and goes again.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Text;
class UiCanvas;
class Widget;
}  // namespace engine::ui

namespace game {

class ScenePopUp : public engine::Component {
public:
    static constexpr const char* kScreen = "UI/Flow/StatusBanner";
    static constexpr float kShownSeconds = 2.5f;
    static constexpr int kSortingOrder = 900;

    static ScenePopUp* Instance();

    void Awake() override;
    std::string_view TypeName() const override { return "ScenePopUp"; }

    void ShowMessage(std::string_view message);
    // "<color=white>" ... "</color>" and "<color=red>" ... "</color>".
    void ShowSuccesMessage(std::string_view message);
    void ShowErrorMessage(std::string_view message);

    // The banner's message with its colour markup, and whether the banner is up. The banner
    // draws the plain message in the markup's colour.
    const std::string& messageText() const { return messageText_; }
    bool IsShown() const;

private:
    static constexpr engine::Color kPlainColor{1.0f, 0.92f, 0.6f, 1.0f};
    void Show(std::string_view message, std::string markup, engine::Color color);
    // The banner's "Show" step: up now, down after kShownSeconds.
    void Trigger();

    engine::ui::UiCanvas* canvas_ = nullptr;
    engine::ui::Widget* banner_ = nullptr;
    engine::ui::Text* text_ = nullptr;
    std::string messageText_;
};

}  // namespace game
