#pragma once
// A colour or image over the whole screen whose alpha is animated: scene fades, flashes and
// the black of a teleport. Drawn on screen, above the other screen drawables by default.
#include <functional>
#include <string>
#include <string_view>

#include "engine/render/DrawableComponent.h"

namespace engine {

class FullScreenFade : public DrawableComponent {
public:
    FullScreenFade() { sortingOrder = 30000; }

    Color color = Color::Black();  // its alpha is ignored: Alpha() is used
    std::string image;             // optional resource path, tinted by color

    // Moves the alpha linearly to `alpha` (0..1) over `seconds` of game time, or of real time
    // when `realtime` (fades that must run while the game is paused). `onComplete` is called
    // once on arrival; starting another fade drops the pending callback uncalled.
    void FadeTo(float alpha, float seconds, bool realtime = false, std::function<void()> onComplete = {});
    void SetAlpha(float alpha);
    float Alpha() const { return alpha_; }
    bool IsFading() const { return fading_; }

    // Advances the fade by the given game and real seconds (Update passes this frame's).
    void Advance(float scaledDt, float realDt);

    void Update() override;
    void Draw(Renderer& renderer, const Camera& camera) override;
    bool ScreenSpace() const override { return true; }
    bool Visible() const override { return DrawableComponent::Visible() && alpha_ > 0; }
    std::string_view TypeName() const override { return "FullScreenFade"; }

private:
    float alpha_ = 0;
    float from_ = 0, to_ = 0, duration_ = 0, elapsed_ = 0;
    bool fading_ = false, realtime_ = false;
    std::function<void()> onComplete_;
};

}  // namespace engine
