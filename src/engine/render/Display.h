#pragma once
// One call that sets up drawing for the program: a window with its platform, an offscreen
// picture (headless runs that take screenshots), or the null renderer (plain headless runs).
// The render system is installed with the chosen renderer.
#include <memory>

#include "engine/core/Application.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

class SdlPlatform;

struct DisplayOptions {
    bool headless = true;
    bool pictures = false;  // headless runs draw offscreen so screenshots can be taken
    int offscreenWidth = 1920, offscreenHeight = 1080;
    SdlWindowOptions window;
};

class Display {
public:
    // A window that cannot open falls back to headless drawing (logged), so the game still runs.
    static std::unique_ptr<Display> Open(const DisplayOptions& options);
    ~Display();

    Renderer& renderer() const { return *renderer_; }
    // The windowed platform for Application::Run; null when headless.
    Platform* platform() const;
    SdlPlatform* sdlPlatform() const { return platform_.get(); }
    bool headless() const { return platform_ == nullptr; }

    // Installs the render system again (after Runtime::Reset).
    void Reinstall();

private:
    Display() = default;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SdlPlatform> platform_;
};

}  // namespace engine
