#pragma once
// A line of text at its object's position: in the world (damage numbers, hit words) or on the
// screen. World labels size in world units and follow the camera; screen labels use logical
// pixels, taking the object's position as a screen point (y down).
#include <string>
#include <string_view>

#include "engine/render/DrawableComponent.h"

namespace engine {

class TextLabel : public DrawableComponent {
public:
    std::string text;
    bool screenSpace = false;
    // Height of a line: world units for world labels, logical pixels for screen labels.
    // A world label also scales with its object's vertical scale (pop-in tweens).
    float fontSize = 0.5f;
    Color color = Color::White();
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    // An outline of this many logical pixels (0: none), and a drop shadow when its alpha > 0.
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
    Vector2 shadowOffset{3, 3};  // logical pixels, y down
    Color shadowColor{0, 0, 0, 0};

    void SetText(std::string t) { text = std::move(t); }
    void SetAlpha(float a) { color.a = a; }
    // The label's anchor on screen and its pixel size with the given camera.
    Vector2 ScreenAnchor(const Camera& camera) const;
    float PixelSize(const Camera& camera) const;

    void Draw(Renderer& renderer, const Camera& camera) override;
    bool ScreenSpace() const override { return screenSpace; }
    bool Visible() const override;
    void Configure(const Json& fields) override;
    std::string_view TypeName() const override { return "TextLabel"; }

    static TextAlign AlignFromName(std::string_view name);
};

}  // namespace engine
