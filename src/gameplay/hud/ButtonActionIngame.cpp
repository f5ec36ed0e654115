/*
 * Gives an on-screen button its pressed, resting and disabled looks. Bind wraps the button's
 * handlers so that Press and Normal run first; Enable and Disable switch the state that Normal
 * draws.
 */
#include "gameplay/hud/ButtonActionIngame.h"

#include "engine/ui/Button.h"

namespace game {

void ButtonActionIngame::Bind(engine::ui::Button* button) {
    button_ = button;
    if (button_ == nullptr) return;
    if (sprNormal.empty()) sprNormal = button_->sprite();
    sizeNormal = button_->sizeDelta.x;
    // The earlier handlers are kept and called after the look changes. The new ones capture this
    // object, so it must live as long as the button can fire.
    auto press = std::move(button_->onPress);
    auto release = std::move(button_->onRelease);
    button_->onPress = [this, press] {
        Press();
        if (press) press();
    };
    button_->onRelease = [this, release] {
        Normal();
        if (release) release();
    };
    Normal();
}

void ButtonActionIngame::Press() {
    if (button_ == nullptr) return;
    button_->sizeDelta = {sizePress, sizePress};
    button_->alpha = 1;
}

void ButtonActionIngame::Normal() {
    if (button_ == nullptr) return;
    button_->sizeDelta = {sizeNormal, sizeNormal};
    // Returns before the normal sprite is set, so a release or Bind does not cover the disabled
    // one.
    if (isDisabled_) {
        button_->alpha = 0.4f;
        return;
    }
    button_->SetSprite(sprNormal);
    button_->alpha = 0.6f;
}

void ButtonActionIngame::Disable() {
    isDisabled_ = true;
    if (button_ == nullptr) return;
    button_->interactable = false;
    button_->raycastTarget = false;
    if (!sprDisable.empty()) button_->SetSprite(sprDisable);
    Normal();
}

void ButtonActionIngame::Enable() {
    isDisabled_ = false;
    if (button_ == nullptr) return;
    button_->interactable = true;
    button_->raycastTarget = true;
    Normal();
}

}  // namespace game
