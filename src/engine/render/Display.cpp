/*
 * Chooses a renderer by falling through from window to offscreen picture to null renderer, then
 * installs the render system on it. Each stage runs only if renderer_ is still empty, so it is set
 * by the time Reinstall() dereferences it.
 */
#include "engine/render/Display.h"

#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlPlatform.h"

namespace engine {

// Uninstalls only a render system that draws with this renderer, leaving one installed for another
// display in place.
Display::~Display() {
    // The render system must not outlive the renderer it draws with.
    if (RenderSystem* rs = RenderSystem::Instance(); rs != nullptr && &rs->renderer() == renderer_.get())
        RenderSystem::Uninstall();
}

std::unique_ptr<Display> Display::Open(const DisplayOptions& options) {
    std::unique_ptr<Display> d(new Display());
    if (!options.headless) {
        if (auto sdl = SdlRenderer::CreateWindowed(options.window)) {
            // The platform is built from the renderer before ownership moves; the object itself
            // keeps its address.
            d->platform_ = std::make_unique<SdlPlatform>(*sdl);
            d->renderer_ = std::move(sdl);
        } else {
            Log::Warning("No window could be opened; running headless");
        }
    }
    if (!d->renderer_ && options.pictures) {
        auto offscreen = SdlRenderer::CreateOffscreen(options.offscreenWidth, options.offscreenHeight);
        if (offscreen) offscreen->SetPicturesOnly(true);
        d->renderer_ = std::move(offscreen);
    }
    if (!d->renderer_) d->renderer_ = std::make_unique<NullRenderer>();
    d->Reinstall();
    return d;
}

Platform* Display::platform() const {
    return platform_.get();
}

void Display::Reinstall() {
    RenderSystem::Install(*renderer_);
}

}  // namespace engine
