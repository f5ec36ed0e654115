#pragma once
// A stand-alone toast: a short text on its own canvas that destroys its object 4 seconds after
// it starts.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine::ui {
class Text;
class UiCanvas;
}  // namespace engine::ui

namespace game {

class Toast : public engine::Component {
public:
    static constexpr const char* kScreen = "UI/Flow/Toast";
    static constexpr float kLifeSeconds = 4.0f;
    static constexpr int kSortingOrder = 800;

    // A new toast object in the active scene showing `message`.
    static Toast* Create(std::string_view message);

    void Awake() override;
    void Start() override;
    std::string_view TypeName() const override { return "Toast"; }

    void ShowToast(std::string_view message);
    std::string text() const;

private:
    engine::ui::UiCanvas* canvas_ = nullptr;
    engine::ui::Text* text_ = nullptr;
};

}  // namespace game
