#pragma once
// Press feedback of an in-game button: bigger and opaque while held, smaller and translucent at
// rest, greyed and deaf while disabled.
#include <string>

namespace engine::ui {
class Button;
}

namespace game {

class ButtonActionIngame {
public:
    float sizeNormal = 150, sizePress = 165;
    std::string sprNormal, sprDisable;

    // Takes the button over (its press and release give the feedback); null leaves it unbound.
    void Bind(engine::ui::Button* button);
    engine::ui::Button* button() const { return button_; }
    bool isDisabled() const { return isDisabled_; }

    void Press();
    void Normal();
    void Enable();
    void Disable();

private:
    engine::ui::Button* button_ = nullptr;
    bool isDisabled_ = false;
};

}  // namespace game
