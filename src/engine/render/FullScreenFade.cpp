/*
 * Runs one alpha animation at a time and paints the result over the logical screen. FadeTo records
 * the ends and the clock to use, each Update feeds Advance, and Draw reads the current alpha.
 * SetAlpha cancels a running fade without calling its callback.
 */
#include "engine/render/FullScreenFade.h"

#include "engine/core/Time.h"

namespace engine {

void FullScreenFade::FadeTo(float alpha, float seconds, bool realtime, std::function<void()> onComplete) {
    from_ = alpha_;
    to_ = mathf::Clamp01(alpha);
    duration_ = seconds;
    elapsed_ = 0;
    realtime_ = realtime;
    onComplete_ = std::move(onComplete);
    fading_ = true;
    // The zero step falls past the interpolation, so the target is set and the callback runs
    // before FadeTo returns.
    if (seconds <= 0) Advance(0, 0);
}

void FullScreenFade::SetAlpha(float alpha) {
    alpha_ = mathf::Clamp01(alpha);
    fading_ = false;
    onComplete_ = nullptr;
}

void FullScreenFade::Advance(float scaledDt, float realDt) {
    if (!fading_) return;
    elapsed_ += realtime_ ? realDt : scaledDt;
    if (duration_ > 0 && elapsed_ < duration_) {
        alpha_ = mathf::Lerp(from_, to_, elapsed_ / duration_);
        return;
    }
    alpha_ = to_;
    fading_ = false;
    // Moved out first: the callback may start the next fade (a ping-pong to black and back).
    auto done = std::move(onComplete_);
    onComplete_ = nullptr;
    if (done) done();
}

void FullScreenFade::Update() {
    Advance(Time::deltaTime(), Time::unscaledDeltaTime());
}

void FullScreenFade::Draw(Renderer& renderer, const Camera&) {
    Color c = color;
    c.a = alpha_;
    const Rect screen{0, 0, static_cast<float>(Renderer::kLogicalWidth), static_cast<float>(Renderer::kLogicalHeight)};
    if (!image.empty()) {
        // A texture that fails to load falls through to the plain colour fill.
        if (TextureId t = renderer.LoadTexture(image)) {
            renderer.DrawTexture(t, Rect{}, screen, 0, false, c);
            return;
        }
    }
    renderer.FillRect(screen, c);
}

}  // namespace engine
