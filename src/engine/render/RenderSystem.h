#pragma once
// Draws every shown frame: the world drawables through the main camera, sorted by (sorting
// layer, sorting order, farther z first, then the order they were enabled), then the screen ones
// in the same order. A view camera (Camera::IsView) draws the world drawables of its own scene
// into its viewport, cut to it, among the screen drawables (before those of its order); the
// main camera leaves those out, and the active scene's sub-scenes (engine/core/SubScenes.h),
// which show only through a view. Hidden drawables (inactive objects, disabled components) are skipped.
// Frames the loop does not show (Runtime::FrameShown) are not drawn; with a renderer that shows
// no picture (headless) only the frame a screenshot is due is drawn. Drawing changes nothing
// that the game reads, so a run is the same whether its frames are drawn or not.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace engine {

class Scene;

class RenderSystem : public EngineSystem {
public:
    // Puts the render system into the frame loop with `renderer` (again after Runtime::Reset).
    static RenderSystem& Install(Renderer& renderer);
    static void Uninstall();
    // Null when not installed.
    static RenderSystem* Instance();

    Renderer& renderer() const { return *renderer_; }
    // Frames shown so far, drawn or left undrawn for a renderer that shows nothing.
    int64_t FramesRendered() const { return framesRendered_; }
    // Drawables drawn in the last frame that was drawn.
    int LastDrawnCount() const { return lastDrawn_; }

    // The visible drawables in drawing order.
    static void Collect(std::vector<Drawable*>& world, std::vector<Drawable*>& screen);
    // Draws one frame now (Render calls it).
    void DrawFrame();
    // Draws a view camera's scene into its viewport now, cut to it (a host drawing a hosted
    // view in its own place); answers how many drawables it drew.
    static int DrawView(Renderer& renderer, const Camera& view);

    void Render() override;
    void FrameEnd() override;
    int Order() const override { return 1000; }

    ~RenderSystem() override;

private:
    explicit RenderSystem(Renderer& renderer);
    // The scene of a drawable that is a component; null for others.
    static const Scene* SceneOf(const Drawable* d);
    static int DrawViewOf(Renderer& renderer, const Camera& view, const std::vector<Drawable*>& world);
    Renderer* renderer_;
    std::unique_ptr<class Camera> fallbackCamera_;
    int64_t framesRendered_ = 0;
    int lastDrawn_ = 0;
};

}  // namespace engine
