#pragma once
// Draws widgets through the engine renderer: maps canvas pixels to screen pixels (scale and
// offset) and cuts drawing to the current clip rect, which the renderer cannot do itself.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::ui {

class UiPainter {
public:
    explicit UiPainter(Renderer& renderer, float scale = 1, Vector2 offset = {});

    Renderer& renderer() { return renderer_; }
    float scale() const { return scale_; }

    // Clip rects nest: each push intersects with the current one (canvas pixels).
    void PushClip(const Rect& r);
    void PopClip();
    bool HasClip() const { return !clips_.empty(); }
    const Rect& Clip() const { return clips_.back(); }
    // False when `r` lies wholly outside the clip.
    bool Visible(const Rect& r) const;

    void FillRect(const Rect& r, Color c);
    void DrawRect(const Rect& r, Color c, float thickness);
    void FillPolygon(const std::vector<Vector2>& points, Color c);
    void DrawLine(Vector2 a, Vector2 b, Color c, float width);
    // `src` in texture pixels (empty: whole texture).
    void DrawTexture(TextureId t, Rect src, const Rect& dst, Color tint);
    // Text at its top edge; lines reaching outside the clip are left out.
    void DrawText(std::string_view text, Vector2 pos, float size, Color c, TextAlign align);
    Vector2 MeasureText(std::string_view text, float size);

    // Textures by resource path.
    TextureId Texture(const std::string& path);
    Vector2 TextureSize(TextureId t) const { return renderer_.TextureSize(t); }

    Rect ToScreen(const Rect& r) const;
    Vector2 ToScreen(Vector2 p) const { return p * scale_ + offset_; }

private:
    Renderer& renderer_;
    float scale_;
    Vector2 offset_;
    std::vector<Rect> clips_;
};

// Rect helpers.
Rect Intersect(const Rect& a, const Rect& b);
bool Empty(const Rect& r);
// Cuts a polygon to a rect (Sutherland-Hodgman).
std::vector<Vector2> ClipPolygon(const std::vector<Vector2>& points, const Rect& r);

}  // namespace engine::ui
