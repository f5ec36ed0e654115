#pragma once
// A renderer that draws nothing and counts what it was asked to draw. Headless runs and tests
// use it; it never touches SDL. It shows no picture, so the render system draws into it only
// on a frame a screenshot is due (a subclass that records what it is given says otherwise).
#include <string>
#include <unordered_map>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    struct Counts {
        int frames = 0;
        int rects = 0;
        int lines = 0;
        int polygons = 0;
        int circles = 0;
        int textures = 0;
        int texts = 0;
        int Total() const { return rects + lines + polygons + circles + textures + texts; }
    };

    void BeginFrame(Color clear) override;
    void EndFrame() override {}
    void FillRect(const Rect&, Color) override { Count(&Counts::rects); }
    void DrawRect(const Rect&, Color, float) override { Count(&Counts::rects); }
    void DrawLine(Vector2, Vector2, Color, float) override { Count(&Counts::lines); }
    void FillPolygon(const std::vector<Vector2>&, Color) override { Count(&Counts::polygons); }
    void FillCircle(Vector2, float, Color) override { Count(&Counts::circles); }
    // Every path gets an id (there are no files to miss); textures measure 100x100 pixels.
    TextureId LoadTexture(std::string_view resourcePath) override;
    Vector2 TextureSize(TextureId t) const override { return t ? Vector2{100, 100} : Vector2{}; }
    void DrawTexture(TextureId, const Rect&, const Rect&, float, bool, Color) override { Count(&Counts::textures); }
    // A rough monospace measure, so layout code gets plausible sizes.
    Vector2 MeasureText(std::string_view text, float pixelSize) override;
    void DrawText(std::string_view, Vector2, float, Color, TextAlign) override { Count(&Counts::texts); }
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    bool ShowsPicture() const override { return false; }

    // Counts of the current frame (reset by BeginFrame) and since creation.
    const Counts& FrameCounts() const { return frame_; }
    const Counts& TotalCounts() const { return counts_; }
    Color LastClearColor() const { return clear_; }

private:
    void Count(int Counts::*field) {
        ++(counts_.*field);
        ++(frame_.*field);
    }
    Counts counts_;
    Counts frame_;
    Color clear_;
    std::unordered_map<std::string, uint32_t> ids_;
};

}  // namespace engine
