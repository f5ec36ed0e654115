/*
 * Passes SDL events to the registered handlers, then acts on those that concern the window:
 * quitting, visibility and fullscreen. PumpEvents and WaitEvents both go through HandleEvent,
 * whose false result means quit. Presenting and its timing are left to the renderer, which is not
 * owned.
 */
#include "engine/render/SdlPlatform.h"

#include <algorithm>

#include "engine/render/SdlRenderer.h"

namespace engine {

// Ids count up from 1 and are not reused, so removing an old id cannot hit a newer handler.
int SdlPlatform::AddEventHandler(EventHandler handler) {
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}

void SdlPlatform::RemoveEventHandler(int id) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; }),
                    handlers_.end());
}

// Two flags are kept because the states overlap: a window minimised and then hidden stays paused
// after RESTORED, until SHOWN or EXPOSED clears both. The application is told only when the
// combined result changes.
void SdlPlatform::TrackVisibility(Uint8 windowEvent) {
    const bool wasVisible = Visible();
    switch (windowEvent) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:  // whatever came before, the window is on screen again
            minimised_ = false;
            hidden_ = false;
            break;
        default:
            return;
    }
    if (Visible() != wasVisible) Application::SetPaused(!Visible());
}

bool SdlPlatform::HandleEvent(const SDL_Event& e) {
    auto handlers = handlers_;  // a handler may add or remove handlers
    for (auto& [id, fn] : handlers) fn(e);
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            TrackVisibility(e.window.event);
            return true;
        case SDL_KEYDOWN: {
            // Without this, holding F11 would keep flipping fullscreen.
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
    // The queue is drained even after a quit request, so handlers still see the remaining events.
    while (SDL_PollEvent(&e))
        if (!HandleEvent(e)) keepGoing = false;
    return keepGoing;
}

bool SdlPlatform::WaitEvents(double seconds) {
    SDL_Event e;
    // Fractions of a millisecond are dropped: 1/60 s waits 16 ms, and 0.0005 s does not wait.
    const int ms = seconds > 0 ? static_cast<int>(seconds * 1000) : 0;
    if (SDL_WaitEventTimeout(&e, ms) == 0) return true;
    bool keepGoing = HandleEvent(e);
    // PumpEvents stands first so that it runs even when the first event asked to quit.
    return PumpEvents() && keepGoing;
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
