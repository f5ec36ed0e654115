/*
 * Fades a full-screen black image and changes scenes behind it. FadeAlphaTo starts one coroutine
 * guarded by isFading_, Fade moves the alpha frame by frame, and the ping-pong chains two such
 * fades through the first one's callback. FadeOutAndLoadScene either loads at the black midpoint
 * or hands the change to the loading screen.
 */
#include "frontend/flow/SceneFading.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiCanvas.h"
#include "foundation/Singleton.h"
#include "frontend/flow/Loading.h"
#include "frontend/flow/Popup.h"

namespace game {

SceneFading* SceneFading::Instance() {
    return Singleton<SceneFading>::Instance();
}

void SceneFading::Awake() {
    // A later copy leaves before Claim, so the first instance stays the registered one. The copy's
    // fadeImg_ stays null, which alpha and SetAlpha allow for.
    if (Singleton<SceneFading>::Exists()) {
        engine::Destroy(gameObject());
        return;
    }
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    Singleton<SceneFading>::Claim(this);
    canvas_ = gameObject()->AddComponent<engine::ui::UiCanvas>();
    canvas_->sortingOrder = kSortingOrder;
    auto img = std::make_unique<engine::ui::Image>("Fade");
    img->Stretch();
    img->color = engine::Color{0, 0, 0, 1};
    fadeImg_ = static_cast<engine::ui::Image*>(canvas_->root().AddChild(std::move(img)));
    SetAlpha(0);
}

float SceneFading::alpha() const {
    return fadeImg_ != nullptr ? fadeImg_->alpha : 0.0f;
}

void SceneFading::SetAlpha(float a) {
    if (fadeImg_ == nullptr) return;
    fadeImg_->alpha = a;
    // A transparent fade lets the pointer through to the screens below.
    fadeImg_->SetActive(a > 0);
}

void SceneFading::ResetAlpha() {
    SetAlpha(0);
}

void SceneFading::FadeAlphaTo(FadeAlpha alpha, float rate, bool resetAfterFinish, std::function<void()> callback) {
    if (isFading_) return;
    isFading_ = true;
    StartCoroutine(Fade(alpha == FadeAlpha::Black ? 1.0f : 0.0f, rate, resetAfterFinish, std::move(callback)), "Fade");
}

engine::Coroutine SceneFading::Fade(float target, float rate, bool resetAfterFinish, std::function<void()> callback) {
    while (alpha() != target) {
        float step = rate * engine::Time::deltaTime();
        float a = alpha();
        // The min and max land the last step exactly on the target, which the equality tests need
        // to end the loop: at rate 2 a 0.15 second frame steps 0.3, so 0.8 goes to 1 and not 1.1.
        SetAlpha(target > a ? std::min(target, a + step) : std::max(target, a - step));
        if (alpha() == target) break;
        co_await engine::NextFrame();
    }
    // Cleared before the callback because the callback may ask for the next fade.
    // FadePingPongBlackAlpha does so, and its return to transparent would otherwise be ignored,
    // leaving the screen black.
    isFading_ = false;
    if (resetAfterFinish) SetAlpha(0);
    if (callback) callback();
}

void SceneFading::FadePingPongBlackAlpha(float rate, std::function<void()> toBlack, std::function<void()> finish) {
    FadeAlphaTo(FadeAlpha::Black, rate, false, [this, rate, toBlack = std::move(toBlack), finish = std::move(finish)] {
        if (toBlack) toBlack();
        FadeAlphaTo(FadeAlpha::Transparent, rate, false, finish);
    });
}

void SceneFading::FadeOutAndLoadScene(const std::string& nextSceneName, bool isShowLoading, float rate) {
    if (isShowLoading) {
        Loading::nextScene = nextSceneName;
        Popup::Instance()->ShowLoading();
        return;
    }
    FadePingPongBlackAlpha(rate, [nextSceneName] { engine::SceneManager::LoadScene(nextSceneName); });
}

}  // namespace game
