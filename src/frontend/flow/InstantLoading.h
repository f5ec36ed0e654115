#pragma once
// The wait overlay: a count of seconds that goes down once a second of game time and hides the
// overlay when it reaches 0, unless someone hides it first.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine::ui {
class Text;
class Widget;
}  // namespace engine::ui

namespace game {

class InstantLoading : public engine::Component {
public:
    static constexpr int kDefaultTimeout = 15;

    void Bind(engine::ui::Widget* root);
    std::string_view TypeName() const override { return "InstantLoading"; }

    // Stops a running count, shows `timeout` and counts it down.
    void Show(int timeout = kDefaultTimeout);
    void Hide();
    bool IsShown() const;
    int timeout() const { return timeout_; }

private:
    engine::Coroutine Countdown();
    void WriteLabel();

    engine::ui::Widget* root_ = nullptr;
    engine::ui::Text* labelTimeout_ = nullptr;
    int timeout_ = kDefaultTimeout;
};

}  // namespace game
