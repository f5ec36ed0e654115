/*
 * Drawing overrides turn their arguments into a DrawCall and append it to one list, in the order
 * the screen draws. A test passes the renderer to a canvas, then reads the list back through Of or
 * Texts. LoadTexture hands out ids that DrawTexture later resolves to paths, so a textured call
 * can be checked by path.
 */
#pragma once
// A renderer that writes down every call, so tests can assert what a screen drew.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::ui::test {

// The renderer fills this by position (kind, rect, src, points, color), so reordering these fields
// breaks its brace initialisers. Fields that a kind does not use keep their defaults.
struct DrawCall {
    enum Kind { Fill, Outline, Line, Polygon, Circle, Texture, Text } kind;
    Rect rect;                    // Fill, Outline, Texture (destination)
    Rect src;                     // Texture
    std::vector<Vector2> points;  // Polygon, Line
    Color color;
    std::string text;  // Text, or the texture's path
    Vector2 pos;       // Text
    float size = 0;    // Text
    TextAlign align = TextAlign::Left;
};

class RecordingRenderer : public Renderer {
public:
    std::vector<DrawCall> calls;
    std::vector<std::string> textures;  // id - 1 -> path
    Vector2 textureSize{64, 32};

    // Textures survive a new frame, so ids handed out earlier still resolve.
    void BeginFrame(Color) override { calls.clear(); }
    void EndFrame() override {}
    void FillRect(const Rect& r, Color c) override { calls.push_back({DrawCall::Fill, r, {}, {}, c}); }
    void DrawRect(const Rect& r, Color c, float) override { calls.push_back({DrawCall::Outline, r, {}, {}, c}); }
    void DrawLine(Vector2 a, Vector2 b, Color c, float) override {
        calls.push_back({DrawCall::Line, {}, {}, {a, b}, c});
    }
    void FillPolygon(const std::vector<Vector2>& p, Color c) override {
        calls.push_back({DrawCall::Polygon, {}, {}, p, c});
    }
    // Centre and radius are dropped; a test can check only a circle's colour and its place in the
    // order.
    void FillCircle(Vector2, float, Color c) override { calls.push_back({DrawCall::Circle, {}, {}, {}, c}); }
    // Any path succeeds, as no file is opened. A repeated path gets its old id: loading A, B, A
    // yields 1, 2, 1.
    TextureId LoadTexture(std::string_view path) override {
        for (size_t i = 0; i < textures.size(); ++i)
            if (textures[i] == path) return {static_cast<uint32_t>(i + 1)};
        textures.emplace_back(path);
        return {static_cast<uint32_t>(textures.size())};
    }
    Vector2 TextureSize(TextureId t) const override { return t ? textureSize : Vector2{}; }
    void DrawTexture(TextureId t, const Rect& src, const Rect& dst, float, bool, Color tint) override {
        DrawCall c{DrawCall::Texture, dst, src, {}, tint};
        // An id outside the table records an empty path instead of reading past the vector.
        c.text = t && t.id <= textures.size() ? textures[t.id - 1] : "";
        calls.push_back(c);
    }
    // Every character is half the size wide; a line is the size high.
    Vector2 MeasureText(std::string_view text, float size) override {
        // Length counts bytes: "START" at size 20 measures 50 by 20.
        return {static_cast<float>(text.size()) * size * 0.5f, size};
    }
    void DrawText(std::string_view text, Vector2 pos, float size, Color c, TextAlign align) override {
        DrawCall call{DrawCall::Text, {}, {}, {}, c};
        call.text = std::string(text);
        call.pos = pos;
        call.size = size;
        call.align = align;
        calls.push_back(call);
    }
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

    std::vector<DrawCall> Of(DrawCall::Kind kind) const {
        std::vector<DrawCall> out;
        for (const auto& c : calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.kind == DrawCall::Text) out.push_back(c.text);
        return out;
    }
};

}  // namespace engine::ui::test
