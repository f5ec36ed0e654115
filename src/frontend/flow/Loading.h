#pragma once
// The loading screen of a scene: a guide picture, a tip and the progress while the next scene
// loads in the background. The new scene is let in once its load is (nearly) complete and at
// least kMinimumSeconds of the run's own time have passed since the screen came up, so the
// screen is always shown for that long. A scene name that names no scene leaves the screen up
// (the engine logs why).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
struct AsyncOperation;
class Random;
namespace ui {
class Image;
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

namespace game {

class Loading : public engine::Component {
public:
    static constexpr float kMinimumSeconds = 3.0f;
    static constexpr const char* kTipsResource = "JSON/Mix/tips";
    static constexpr const char* kFormatPercent = "{0}%";

    // The scene the next Show loads, shared by every loading screen; callers set it first.
    static std::string nextScene;

    // The screen's widgets: its root, the tip and percent texts, and the guide pictures (one of
    // them is shown at a time).
    void Bind(engine::ui::Widget* root);
    std::string_view TypeName() const override { return "Loading"; }
    void Update() override;

    // Stops the music, shows the screen with a random guide and tip, and starts loading
    // `nextScene` with its activation held back.
    void Show();
    bool IsShown() const;
    // The load in progress (null once activation was released, or when the name was unknown).
    const std::shared_ptr<engine::AsyncOperation>& async() const { return async_; }
    float progress() const { return progress_; }
    int guideIndex() const { return guideIndex_; }

    // The tips, read once from kTipsResource (an array of strings).
    static const std::vector<std::string>& Tips();
    // Replaces the tips read from the resources (tests, tools).
    static void SetTips(std::vector<std::string> tips);
    // Forgets the tips, so the next use reads the resources again.
    static void ResetTips();
    // "TIPS: <tip upper-cased>" for a random tip; an empty text for an empty list.
    static std::string TipLine(const std::vector<std::string>& tips, engine::Random& random);

private:
    void ShowProgress();

    engine::ui::Widget* root_ = nullptr;
    engine::ui::Image* bar_ = nullptr;
    engine::ui::Text* textTip_ = nullptr;
    engine::ui::Text* loadingPercent_ = nullptr;
    std::vector<engine::ui::Widget*> sprGuides_;
    std::shared_ptr<engine::AsyncOperation> async_;
    double timerLoading_ = 0;
    float progress_ = 0;
    int guideIndex_ = -1;
};

}  // namespace game
