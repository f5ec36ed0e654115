#include "engine/render/SdlPlatform.h"

#include <algorithm>

#include "engine/render/SdlRenderer.h"

namespace engine {

int SdlPlatform::AddEventHandler(EventHandler handler) {
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}

void SdlPlatform::RemoveEventHandler(int id) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; }),
                    handlers_.end());
}

bool SdlPlatform::HandleEvent(const SDL_Event& e) {
    auto handlers = handlers_;  // a handler may add or remove handlers
    for (auto& [id, fn] : handlers) fn(e);
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                minimised_ = true;
                Application::SetPaused(true);
            } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED) &&
                       minimised_) {
                minimised_ = false;
                Application::SetPaused(false);
            }
            return true;
        case SDL_KEYDOWN: {
            if (e.key.repeat) return true;
            SDL_Keycode k = e.key.keysym.sym;
            bool altEnter = (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
            if (k == SDLK_F11 || altEnter) renderer_->SetFullscreen(!renderer_->IsFullscreen());
            return true;
        }
        default:
            return true;
    }
}

bool SdlPlatform::PumpEvents() {
    SDL_Event e;
    bool keepGoing = true;
    while (SDL_PollEvent(&e))
        if (!HandleEvent(e)) keepGoing = false;
    return keepGoing;
}

void SdlPlatform::Present() {
    renderer_->Present();
}

bool SdlPlatform::PresentWaits() const {
    return renderer_->PresentWaits();
}

double SdlPlatform::RefreshInterval() const {
    return renderer_->RefreshInterval();
}

}  // namespace engine
