/*
 * Cuts shapes, textures and text to the clip rect on top of a stack, then hands them to the
 * renderer. Arguments and clip rects are in canvas pixels; the cutting happens there, and only the
 * result is mapped to screen pixels, with thickness and font size multiplied by the scale too.
 * With an empty stack nothing is cut. Each PushClip needs its own PopClip, or later drawing stays
 * cut to the old rect.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>

namespace engine::ui {

// Rects that do not overlap give a size of zero, not a negative one: x 0..10 against 20..30 has x0
// = 20 and x1 = 10, so the width is 0 and Empty reports it.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Empty(const Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

std::vector<Vector2> ClipPolygon(const std::vector<Vector2>& points, const Rect& r) {
    std::vector<Vector2> out = points;
    // One pass per edge: keep what is inside, add the crossing points.
    auto pass = [&out](auto inside, auto cross) {
        // Each pass reads the points the pass before it left in `out`. A polygon wholly outside
        // one edge leaves none, and the later passes then loop over nothing.
        std::vector<Vector2> in;
        in.swap(out);
        for (size_t i = 0; i < in.size(); ++i) {
            Vector2 a = in[i], b = in[(i + 1) % in.size()];
            bool ia = inside(a), ib = inside(b);
            if (ia) out.push_back(a);
            // The ends lie on different sides here, so they differ along the axis being cut and
            // the division in cross is never by zero. From (0,0) to (10,20), cut at x = 5, the
            // added point is (5,10).
            if (ia != ib) out.push_back(cross(a, b));
        }
    };
    auto crossX = [](float x) {
        return [x](Vector2 a, Vector2 b) { return Vector2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    auto crossY = [](float y) {
        return [y](Vector2 a, Vector2 b) { return Vector2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    float x0 = r.x, x1 = r.x + r.w, y0 = r.y, y1 = r.y + r.h;
    pass([x0](Vector2 p) { return p.x >= x0; }, crossX(x0));
    pass([x1](Vector2 p) { return p.x <= x1; }, crossX(x1));
    pass([y0](Vector2 p) { return p.y >= y0; }, crossY(y0));
    pass([y1](Vector2 p) { return p.y <= y1; }, crossY(y1));
    return out;
}

UiPainter::UiPainter(Renderer& renderer, float scale, Vector2 offset)
    : renderer_(renderer), scale_(scale), offset_(offset) {}

void UiPainter::PushClip(const Rect& r) {
    // The top entry is already cut by those below it, so drawing tests that one alone. An empty
    // intersection is pushed as well, which keeps pushes and pops paired.
    clips_.push_back(clips_.empty() ? r : Intersect(clips_.back(), r));
}

void UiPainter::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

bool UiPainter::Visible(const Rect& r) const {
    if (clips_.empty()) return true;
    return !Empty(Intersect(r, clips_.back()));
}

Rect UiPainter::ToScreen(const Rect& r) const {
    return {r.x * scale_ + offset_.x, r.y * scale_ + offset_.y, r.w * scale_, r.h * scale_};
}

void UiPainter::FillRect(const Rect& r, Color c) {
    if (c.a <= 0) return;
    Rect cut = clips_.empty() ? r : Intersect(r, clips_.back());
    if (Empty(cut)) return;
    renderer_.FillRect(ToScreen(cut), c);
}

void UiPainter::DrawRect(const Rect& r, Color c, float thickness) {
    if (c.a <= 0 || thickness <= 0) return;
    Rect cut = clips_.empty() ? r : Intersect(r, clips_.back());
    if (cut.w == r.w && cut.h == r.h) {
        renderer_.DrawRect(ToScreen(r), c, thickness * scale_);
        return;
    }
    // Partly cut: draw the four edges as filled strips so each is clipped on its own.
    FillRect({r.x, r.y, r.w, thickness}, c);
    // The strips lie inside `r`. With x = 0, width 100, thickness 2 and a clip ending at x = 50,
    // the top strip stops at 50 and the right strip at x = 98 vanishes, so no border appears along
    // the clip's own edge.
    FillRect({r.x, r.y + r.h - thickness, r.w, thickness}, c);
    FillRect({r.x, r.y, thickness, r.h}, c);
    FillRect({r.x + r.w - thickness, r.y, thickness, r.h}, c);
}

void UiPainter::FillPolygon(const std::vector<Vector2>& points, Color c) {
    if (c.a <= 0 || points.size() < 3) return;
    std::vector<Vector2> pts = clips_.empty() ? points : ClipPolygon(points, clips_.back());
    // Clipping can leave fewer than three points, which enclose no area.
    if (pts.size() < 3) return;
    for (auto& p : pts) p = ToScreen(p);
    renderer_.FillPolygon(pts, c);
}

void UiPainter::DrawLine(Vector2 a, Vector2 b, Color c, float width) {
    if (c.a <= 0) return;
    if (!clips_.empty()) {
        const Rect& k = clips_.back();
        // A line is not shortened: with either end outside the clip it is left out whole.
        if (!k.Contains(a) || !k.Contains(b)) return;
    }
    renderer_.DrawLine(ToScreen(a), ToScreen(b), c, width * scale_);
}

void UiPainter::DrawTexture(TextureId t, Rect src, const Rect& dst, Color tint) {
    if (!t || tint.a <= 0 || Empty(dst)) return;
    // This comes before the cut because the share taken below needs the real source size.
    if (Empty(src)) {
        Vector2 size = renderer_.TextureSize(t);
        src = {0, 0, size.x, size.y};
    }
    Rect cut = clips_.empty() ? dst : Intersect(dst, clips_.back());
    if (Empty(cut)) return;
    if (cut.w != dst.w || cut.h != dst.h) {
        // Take the same share of the source as is left of the destination.
        float sx = src.w / dst.w, sy = src.h / dst.h;
        // For a 100 wide `dst` at x = 0 and a 50 wide `src`, cutting to x 20..100 gives sx = 0.5:
        // the source starts 10 further right and is 40 wide, so the picture keeps its scale.
        src = {src.x + (cut.x - dst.x) * sx, src.y + (cut.y - dst.y) * sy, cut.w * sx, cut.h * sy};
    }
    renderer_.DrawTexture(t, src, ToScreen(cut), 0, false, tint);
}

void UiPainter::DrawText(std::string_view text, Vector2 pos, float size, Color c, TextAlign align) {
    if (text.empty() || c.a <= 0) return;
    if (!clips_.empty()) {
        Vector2 m = MeasureText(text, size);
        // `pos.x` is the left end, middle or right end of the line by alignment: text 60 wide at
        // 100 starts at 100, 70 or 40.
        float left = align == TextAlign::Left ? pos.x : align == TextAlign::Center ? pos.x - m.x / 2 : pos.x - m.x;
        Rect box{left, pos.y, m.x, m.y};
        const Rect& k = clips_.back();
        // Text cannot be cut, so a line is shown only when it fits vertically and is not
        // wholly outside sideways.
        if (box.y < k.y - 0.5f || box.y + box.h > k.y + k.h + 0.5f || Empty(Intersect(box, k))) return;
    }
    renderer_.DrawText(text, ToScreen(pos), size * scale_, c, align);
}

Vector2 UiPainter::MeasureText(std::string_view text, float size) {
    if (scale_ <= 0) return {};
    // Measured at the font size DrawText passes to the renderer, then divided back to canvas
    // pixels, so layout agrees with what is drawn at this scale.
    return renderer_.MeasureText(text, size * scale_) / scale_;
}

TextureId UiPainter::Texture(const std::string& path) {
    // The backends keep their own path cache, so asking every frame is cheap.
    return path.empty() ? TextureId{} : renderer_.LoadTexture(path);
}

}  // namespace engine::ui
