/*
 * Draws a line of text in layers: shadow first, then the outline copies, then the face, so later
 * passes cover earlier ones. Anchor and pixel height are worked out from the camera on each draw,
 * and the label stores neither. Configure passes each field's current value as its fallback.
 */
#include "engine/render/TextLabel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/resources/JsonUtil.h"

namespace engine {

bool TextLabel::Visible() const {
    return DrawableComponent::Visible() && !text.empty() && color.a > 0 && fontSize > 0;
}

Vector2 TextLabel::ScreenAnchor(const Camera& camera) const {
    Vector2 p = gameObject() ? transform().position() : Vector2{};
    return screenSpace ? p : camera.WorldToScreen(p);
}

float TextLabel::PixelSize(const Camera& camera) const {
    if (screenSpace) return fontSize;
    // The sign of the scale is dropped so that a vertically flipped object still gives a positive
    // size. A fontSize of 0.5 at scale 2 with 100 pixels per unit comes to 100 px.
    float scale = gameObject() ? std::fabs(transform().lossyScale().y) : 1.0f;
    return fontSize * scale * camera.PixelsPerUnit();
}

void TextLabel::Draw(Renderer& renderer, const Camera& camera) {
    const float px = PixelSize(camera);
    // Also stops a world label whose object is scaled to zero, which Visible lets through because
    // it tests fontSize alone.
    if (px < 1) return;
    const FontStyle style = bold ? FontStyle::Bold : FontStyle::Regular;
    // The anchor is the middle of the line vertically; the backend anchors at the top.
    Vector2 at = ScreenAnchor(camera);
    Vector2 measured = renderer.MeasureTextStyled(text, px, style);
    // Screen y runs down, so a text 40 px high anchored at 300 starts at 280. Shadow and outline
    // are offset from this shifted point and stay aligned with the face.
    at.y -= measured.y * 0.5f;

    // Outline and shadow fade with the text.
    if (shadowColor.a > 0) {
        Color sc = shadowColor;
        // Scaled on a copy, so the configured colour survives repeated draws: shadow alpha 0.5
        // under text alpha 0.5 draws at 0.25.
        sc.a *= color.a;
        renderer.DrawTextStyled(text, at + shadowOffset, px, sc, alignment, style);
    }
    if (outlineWidth > 0 && outlineColor.a > 0) {
        Color oc = outlineColor;
        oc.a *= color.a;
        const float w = outlineWidth;
        // Diagonals use 0.7, close to 1/sqrt(2), to keep all eight copies about equally far out: a
        // width of 2 moves a diagonal copy by 1.4 on both axes, 1.98 in length.
        static constexpr float kDirs[8][2] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                              {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
        for (const auto& d : kDirs)
            renderer.DrawTextStyled(text, at + Vector2{d[0] * w, d[1] * w}, px, oc, alignment, style);
    }
    renderer.DrawTextStyled(text, at, px, color, alignment, style);
}

// Any text other than the four spellings tested falls back to Center without an error.
TextAlign TextLabel::AlignFromName(std::string_view name) {
    if (name == "left" || name == "Left") return TextAlign::Left;
    if (name == "right" || name == "Right") return TextAlign::Right;
    return TextAlign::Center;
}

void TextLabel::Configure(const Json& fields) {
    ConfigureSorting(fields);
    text = Read<std::string>(fields, "text", text);
    screenSpace = Read<bool>(fields, "screenSpace", screenSpace);
    fontSize = ReadAmount(fields, "fontSize", fontSize);
    color = ReadColor(fields, "color", color);
    if (auto it = fields.find("alignment"); it != fields.end()) alignment = AlignFromName(it->get<std::string>());
    bold = Read<bool>(fields, "bold", bold);
    outlineWidth = ReadAmount(fields, "outlineWidth", outlineWidth);
    outlineColor = ReadColor(fields, "outlineColor", outlineColor);
    shadowOffset = ReadVector2(fields, "shadowOffset", shadowOffset);
    shadowColor = ReadColor(fields, "shadowColor", shadowColor);
}

}  // namespace engine
