#pragma once
// Draws every frame: the world drawables through the main camera, sorted by (sorting layer,
// sorting order, farther z first, then the order they were enabled), then the screen ones in
// the same order. Hidden drawables (inactive objects, disabled components) are skipped.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderSystem : public EngineSystem {
public:
    // Puts the render system into the frame loop with `renderer` (again after Runtime::Reset).
    static RenderSystem& Install(Renderer& renderer);
    static void Uninstall();
    // Null when not installed.
    static RenderSystem* Instance();

    Renderer& renderer() const { return *renderer_; }
    int64_t FramesRendered() const { return framesRendered_; }
    int LastDrawnCount() const { return lastDrawn_; }

    // The visible drawables in drawing order.
    static void Collect(std::vector<Drawable*>& world, std::vector<Drawable*>& screen);
    // Draws one frame now (Render calls it).
    void DrawFrame();

    void Render() override { DrawFrame(); }
    void FrameEnd() override;
    int Order() const override { return 1000; }

    ~RenderSystem() override;

private:
    explicit RenderSystem(Renderer& renderer);
    Renderer* renderer_;
    std::unique_ptr<class Camera> fallbackCamera_;
    int64_t framesRendered_ = 0;
    int lastDrawn_ = 0;
};

}  // namespace engine
