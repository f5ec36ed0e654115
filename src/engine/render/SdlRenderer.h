#pragma once
// The SDL2 backend: a window (1920x1080 logical, letterboxed into any window size) or an
// offscreen software surface with no window and no display (screenshots, image tests).
// Images come from the assets folder through Resources; text uses DejaVu Sans (and Bold).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// Whether a GL device name is a software rasteriser (llvmpipe, softpipe, swrast).
bool IsSoftwareGlDevice(std::string_view device);

// The rectangle four points outline when its edges are horizontal and vertical (a sprite that
// is not turned); none for any other shape.
std::optional<Rect> UprightRect(const std::vector<Vector2>& points);

struct SdlWindowOptions {
    std::string title = "Rushfire";
    int width = 1280, height = 720;
    bool fullscreen = false;  // desktop fullscreen
    bool vsync = true;
};

class SdlRenderer : public Renderer {
public:
    // Null (logged) when SDL cannot make a window.
    static std::unique_ptr<SdlRenderer> CreateWindowed(const SdlWindowOptions& options);
    // A software renderer on a width x height surface; the logical screen is fitted into it.
    // Null (logged) on failure.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height);
    ~SdlRenderer() override;

    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void FillRect(const Rect& r, Color c) override;
    void DrawRect(const Rect& r, Color c, float thickness = 2) override;
    void DrawLine(Vector2 a, Vector2 b, Color c, float width = 2) override;
    void FillPolygon(const std::vector<Vector2>& points, Color c) override;
    void FillCircle(Vector2 centre, float radius, Color c) override;
    void FillTriangles(const std::vector<Vector2>& points, const std::vector<Color>& colors,
                       const std::vector<int>& indices) override;
    TextureId LoadTexture(std::string_view resourcePath) override;
    Vector2 TextureSize(TextureId t) const override;
    void DrawTexture(TextureId t, const Rect& src, const Rect& dst, float angleDegrees, bool flipX,
                     Color tint) override;
    Vector2 MeasureText(std::string_view text, float pixelSize) override;
    void DrawText(std::string_view text, Vector2 pos, float pixelSize, Color c,
                  TextAlign align = TextAlign::Left) override;
    Vector2 MeasureTextStyled(std::string_view text, float pixelSize, FontStyle style) override;
    void DrawTextStyled(std::string_view text, Vector2 pos, float pixelSize, Color c, TextAlign align,
                        FontStyle style) override;
    // The drawn picture at its output size (the window's pixels or the surface); valid between
    // EndFrame and Present.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    void SetClipRect(const Rect* r) override;

    // Shows the frame in the window (nothing offscreen).
    void Present();
    bool HasWindow() const;
    // An offscreen renderer kept only for a picture of the run shows nobody anything: the render
    // system then draws just the frame the picture is taken of.
    void SetPicturesOnly(bool only) { picturesOnly_ = only; }
    bool ShowsPicture() const override { return !picturesOnly_ || HasWindow(); }
    bool IsFullscreen() const;
    // Desktop fullscreen, letterboxed; leaving it gives the window back its size and place. Works
    // with and without a window manager.
    void SetFullscreen(bool fullscreen);
    // Waits for the display's refresh to present a frame, or not; false when the renderer cannot
    // switch (it keeps what it had). SDL's software renderer has no refresh to wait for: the
    // frame loop caps it at the display's rate either way.
    bool SetVSync(bool vsync);
    // Whether Present waits for the display's refresh.
    bool PresentWaits() const;
    // Seconds between the refreshes of the window's display (1/60 when it reports no rate).
    double RefreshInterval() const;
    // The drawing backend: "software", or SDL's name for the GPU renderer with its device
    // ("opengl: Mesa Intel(R) UHD Graphics").
    std::string Backend() const;
    SDL_Window* window() const;
    SDL_Renderer* sdlRenderer() const;
    // Texts kept as textures (a cache bounded by use).
    size_t CachedTextCount() const;

private:
    struct Impl;
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    bool picturesOnly_ = false;
};

}  // namespace engine
