#pragma once
// The drawing interface every visual component uses. Coordinates are logical screen pixels
// (1920x1080, origin top-left, y down); the backend letterboxes them into the window.
// Backends: SDL2 (window or offscreen software surface for screenshots) and null (headless).
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Camera;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

struct TextureId {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

enum class TextAlign { Left, Center, Right };

// Weight of the game's font: DejaVu Sans or DejaVu Sans Bold.
enum class FontStyle { Regular, Bold };

class Renderer {
public:
    static constexpr int kLogicalWidth = 1920;
    static constexpr int kLogicalHeight = 1080;

    virtual ~Renderer() = default;

    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;

    virtual void FillRect(const Rect& r, Color c) = 0;
    virtual void DrawRect(const Rect& r, Color c, float thickness = 2) = 0;
    virtual void DrawLine(Vector2 a, Vector2 b, Color c, float width = 2) = 0;
    // A simple polygon (convex or not), filled.
    virtual void FillPolygon(const std::vector<Vector2>& points, Color c) = 0;
    virtual void FillCircle(Vector2 centre, float radius, Color c) = 0;

    // Images by resource path ("Sprites/Gun/gun_0"); an empty id when missing (logged once).
    virtual TextureId LoadTexture(std::string_view resourcePath) = 0;
    virtual Vector2 TextureSize(TextureId t) const = 0;
    // Draws `src` of the texture (whole texture when src is empty) into `dst`, rotated by
    // `angleDegrees` (counter-clockwise on screen) about the destination's centre.
    virtual void DrawTexture(TextureId t, const Rect& src, const Rect& dst, float angleDegrees, bool flipX,
                             Color tint) = 0;

    // Text in the game's font (DejaVu Sans) at `pixelSize`, anchored at `pos` by `align`
    // horizontally and by its top edge vertically.
    virtual Vector2 MeasureText(std::string_view text, float pixelSize) = 0;
    virtual void DrawText(std::string_view text, Vector2 pos, float pixelSize, Color c,
                          TextAlign align = TextAlign::Left) = 0;

    // The last finished frame as RGBA rows (for screenshots); false when unavailable.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;

    // Whether what is drawn is seen (a window, or a picture kept for screenshots). The render
    // system leaves frames undrawn for a renderer that shows nothing.
    virtual bool ShowsPicture() const { return true; }

    // Triangles with a colour per point, blended across each triangle (gradients of lines).
    // Backends without blending fill each triangle in the mean colour of its corners.
    virtual void FillTriangles(const std::vector<Vector2>& points, const std::vector<Color>& colors,
                               const std::vector<int>& indices) {
        const int n = static_cast<int>(std::min(points.size(), colors.size()));
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
            if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
            const Color &ca = colors[a], &cb = colors[b], &cc = colors[c];
            FillPolygon({points[a], points[b], points[c]}, Color((ca.r + cb.r + cc.r) / 3, (ca.g + cb.g + cc.g) / 3,
                                                                 (ca.b + cb.b + cc.b) / 3, (ca.a + cb.a + cc.a) / 3));
        }
    }

    // Cuts what is drawn next to `r` (logical pixels) until called with null. Backends that
    // cannot cut draw everything.
    virtual void SetClipRect(const Rect* /*r*/) {}

    // Text in a chosen weight; backends without a bold face draw the regular one.
    virtual Vector2 MeasureTextStyled(std::string_view text, float pixelSize, FontStyle /*style*/) {
        return MeasureText(text, pixelSize);
    }
    virtual void DrawTextStyled(std::string_view text, Vector2 pos, float pixelSize, Color c, TextAlign align,
                                FontStyle /*style*/) {
        DrawText(text, pos, pixelSize, c, align);
    }
};

// Something drawn in the world or on screen. The render system collects the live, active
// drawables each frame and draws world ones by (sortingLayer, sortingOrder), then screen ones.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void Draw(Renderer& renderer, const Camera& camera) = 0;
    virtual int SortingLayer() const { return 0; }
    virtual int SortingOrder() const { return 0; }
    virtual bool ScreenSpace() const { return false; }
    virtual bool Visible() const { return true; }
    // Depth among drawables of the same layer and order: larger is farther, drawn first.
    virtual float SortingZ() const { return 0; }
};

// The drawables alive now. Visual components add themselves when enabled and remove
// themselves when disabled or destroyed; the render system walks the list every frame.
class DrawRegistry {
public:
    static void Add(Drawable* d);
    static void Remove(Drawable* d);
    static const std::vector<Drawable*>& All();
};

}  // namespace engine
