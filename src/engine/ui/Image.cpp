/*
 * Draws a sprite or a flat rect, cut down to the part its fill settings ask for. DrawSelf fades
 * the tint and passes it to DrawGraphic, which fits the picture into the rect, crops it for bar
 * fills, or swaps it for a flat polygon from RadialFillPolygon. Colour and sprite come through
 * virtual getters, so a subclass can change the look without drawing anything itself.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/FieldReader.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

Image::Image(std::string name) : Widget(std::move(name)) {
    raycastTarget = true;
}

void Image::SetFillAmount(float amount) {
    // NaN fails every ordered comparison, so it is caught before the clamp and becomes an empty
    // fill.
    fillAmount_ = std::isnan(amount) ? 0 : mathf::Clamp01(amount);
}

// Scales by the smaller of the two ratios, so the whole picture fits: a 200x100 sprite in a
// 100x100 rect gets s = min(0.5, 1), hence 100x50 placed 25 down. Without a usable size on either
// side the rect comes back unchanged, which also avoids dividing by zero.
Rect Image::PictureRect(UiPainter& painter, const Rect& rect) {
    if (!preserveAspect || GraphicSprite().empty()) return rect;
    TextureId t = painter.Texture(GraphicSprite());
    Vector2 size = t ? painter.TextureSize(t) : Vector2{};
    if (size.x <= 0 || size.y <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    float s = std::min(rect.w / size.x, rect.h / size.y);
    float w = size.x * s, h = size.y * s;
    return {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
}

void Image::DrawSelf(UiPainter& painter, const Rect& rect, float alpha) {
    Color tint = GraphicColor();
    tint.a *= alpha;
    DrawGraphic(painter, rect, tint, GraphicSprite());
}

void Image::DrawGraphic(UiPainter& painter, const Rect& rect, Color tint, const std::string& sprite) {
    // Without a fill method the amount is ignored, so an amount of 0 still draws the whole
    // picture.
    if (tint.a <= 0 || (fillAmount_ <= 0 && fillMethod != FillMethod::None)) return;
    Rect dst = sprite.empty() ? rect : PictureRect(painter, rect);
    TextureId tex = painter.Texture(sprite);
    if (!sprite.empty() && !tex) return;  // missing picture: the backend has logged it
    Vector2 ts = tex ? painter.TextureSize(tex) : Vector2{};
    Rect src{0, 0, ts.x, ts.y};
    float a = fillAmount_;
    switch (fillMethod) {
        case FillMethod::None:
            break;
        // Destination and source are cut by the same fraction, so the picture is uncovered and not
        // squeezed. Filled from the right at 0.25, a 200 wide rect keeps its last 50 pixels and
        // the texture its last quarter. Any origin other than Right fills from the left.
        case FillMethod::Horizontal:
            if (a >= 1) break;
            if (fillOrigin == FillOrigin::Right) {
                dst = {dst.x + dst.w * (1 - a), dst.y, dst.w * a, dst.h};
                src = {src.w * (1 - a), 0, src.w * a, src.h};
            } else {
                dst.w *= a;
                src.w *= a;
            }
            break;
        // Any origin other than Top fills from the bottom, so the kept part starts (1 - a) of the
        // height down in both rects.
        case FillMethod::Vertical:
            if (a >= 1) break;
            if (fillOrigin == FillOrigin::Top) {
                dst.h *= a;
                src.h *= a;
            } else {
                dst = {dst.x, dst.y + dst.h * (1 - a), dst.w, dst.h * a};
                src = {0, src.h * (1 - a), src.w, src.h * a};
            }
            break;
        case FillMethod::Radial360:
            // A full radial leaves the switch and is drawn with its texture like an unfilled
            // image.
            if (a >= 1) break;
            // The renderer cannot texture a polygon, so a part-filled radial is drawn as a
            // flat sector in the tint (cooldown shades are flat anyway).
            painter.FillPolygon(RadialFillPolygon(dst, a, fillOrigin, fillClockwise), tint);
            return;
    }
    if (tex)
        painter.DrawTexture(tex, src, dst, tint);
    else
        painter.FillRect(dst, tint);
}

// Collects distances in degrees travelled from the start, sorts them and projects each onto the
// rect's edge. For a 100x100 rect at 0,0 filled clockwise from Top by 0.25, the start is -90 and
// the sweep 90; the top right corner lies at 45, so the points are the centre (50,50), then
// (50,0), (100,0) and (100,50).
std::vector<Vector2> RadialFillPolygon(const Rect& r, float amount, FillOrigin origin, bool clockwise) {
    std::vector<Vector2> pts;
    amount = mathf::Clamp01(amount);
    if (amount <= 0 || r.w <= 0 || r.h <= 0) return pts;
    Vector2 c{r.x + r.w / 2, r.y + r.h / 2};
    float hw = r.w / 2, hh = r.h / 2;
    // Screen angles with y down: 0 points right, +90 points down, so clockwise is increasing.
    float start = origin == FillOrigin::Top      ? -90.0f
                  : origin == FillOrigin::Right  ? 0.0f
                  : origin == FillOrigin::Bottom ? 90.0f
                                                 : 180.0f;
    float sweep = 360.0f * amount * (clockwise ? 1.0f : -1.0f);
    auto edgePoint = [&](float deg) {
        float rad = deg * kDeg2Rad;
        float dx = std::cos(rad), dy = std::sin(rad);
        // A ray leaves through whichever side it meets first, hence the smaller distance. A ray
        // almost parallel to a pair of sides never meets them usefully, so that pair gets a huge
        // distance in place of a division by nearly zero.
        float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                           std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
        return Vector2{c.x + dx * t, c.y + dy * t};
    };
    // The corners' angles, so the edge stays straight between samples.
    float corner = std::atan2(hh, hw) * kRad2Deg;
    const float corners[] = {corner, 180 - corner, 180 + corner, 360 - corner};
    std::vector<float> angles{0.0f};
    float span = std::fabs(sweep);
    for (int turn = -1; turn <= 1; ++turn)
        for (float k : corners) {
            // Distance travelled from the start to this corner, in the sweep's direction.
            float d = clockwise ? k + 360.0f * turn - start : start - (k + 360.0f * turn);
            // Strict bounds keep out a corner that falls on the start or the end, which are added
            // anyway.
            if (d > 0 && d < span) angles.push_back(d);
        }
    angles.push_back(span);
    std::sort(angles.begin(), angles.end());
    pts.push_back(c);
    for (float d : angles) pts.push_back(edgePoint(start + (clockwise ? d : -d)));
    if (amount >= 1) pts.erase(pts.begin());  // whole rect: the edge alone
    return pts;
}

void Image::Configure(FieldReader& f) {
    Widget::Configure(f);
    sprite_ = f.String("sprite", sprite_);
    // The numbers are cast straight to the enum, so they must follow its declared order; the same
    // holds for `fillOrigin` below.
    fillMethod = static_cast<FillMethod>(f.Choice("fillMethod", static_cast<int>(fillMethod),
                                                  {{"none", 0}, {"horizontal", 1}, {"vertical", 2}, {"radial360", 3}}));
    fillOrigin = static_cast<FillOrigin>(
        f.Choice("fillOrigin", static_cast<int>(fillOrigin), {{"left", 0}, {"right", 1}, {"bottom", 2}, {"top", 3}}));
    // Left, the member's default, means nothing to a vertical fill, so a missing field picks
    // Bottom here and Top for a radial one, whatever the member held before. The method must be
    // read first.
    if (fillMethod == FillMethod::Vertical && !f.Has("fillOrigin")) fillOrigin = FillOrigin::Bottom;
    if (fillMethod == FillMethod::Radial360 && !f.Has("fillOrigin")) fillOrigin = FillOrigin::Top;
    fillClockwise = f.Bool("fillClockwise", fillClockwise);
    SetFillAmount(f.Float("fillAmount", fillAmount_));
    preserveAspect = f.Bool("preserveAspect", preserveAspect);
}

}  // namespace engine::ui
