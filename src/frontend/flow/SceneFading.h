#pragma once
// The full-screen black fade over every scene. One per process: the first one becomes the
// instance and survives scene loads; a later copy destroys itself. A fade moves the picture's
// alpha towards its target by `rate` alpha units per second of frame time, one step a frame; a
// fade asked for while one runs is ignored (so a second scene change during a fade is dropped).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine::ui {
class Image;
class UiCanvas;
}  // namespace engine::ui

namespace game {

class SceneFading : public engine::Component {
public:
    enum class FadeAlpha { Transparent = 0, Black = 1 };
    static constexpr int kSortingOrder = 1000;  // above every screen

    // The process's fader, made (and kept across scene loads) on first use.
    static SceneFading* Instance();

    void Awake() override;
    std::string_view TypeName() const override { return "SceneFading"; }

    // Ignored while a fade runs. On reaching `alpha`: the fade ends, the alpha goes back to 0 when
    // `resetAfterFinish`, then `callback` runs.
    void FadeAlphaTo(FadeAlpha alpha, float rate, bool resetAfterFinish = false, std::function<void()> callback = {});
    // To black, `toBlack`, back to transparent, `finish`.
    void FadePingPongBlackAlpha(float rate, std::function<void()> toBlack = {}, std::function<void()> finish = {});
    // With `isShowLoading` the loading screen of the active scene loads `nextSceneName` (no
    // fade); otherwise the scene is loaded while the screen is black.
    void FadeOutAndLoadScene(const std::string& nextSceneName, bool isShowLoading, float rate);
    void ResetAlpha();

    bool isFading() const { return isFading_; }
    float alpha() const;

private:
    engine::Coroutine Fade(float target, float rate, bool resetAfterFinish, std::function<void()> callback);
    void SetAlpha(float a);

    engine::ui::UiCanvas* canvas_ = nullptr;
    engine::ui::Image* fadeImg_ = nullptr;
    bool isFading_ = false;
};

}  // namespace game
