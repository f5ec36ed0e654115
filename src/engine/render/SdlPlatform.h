#pragma once
// The windowed platform: pumps SDL events, quits when the window closes, toggles fullscreen
// on F11 or Alt+Enter, pauses the application while minimised or hidden (the frame loop then
// runs nothing and waits for events), and shows each frame. Input
// code listens to every event through AddEventHandler.
#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/core/Application.h"

namespace engine {

class SdlRenderer;

class SdlPlatform : public Platform {
public:
    using EventHandler = std::function<void(const SDL_Event&)>;

    explicit SdlPlatform(SdlRenderer& renderer) : renderer_(&renderer) {}

    // Handlers see every event, in the order they were added, before the platform acts on it.
    int AddEventHandler(EventHandler handler);
    void RemoveEventHandler(int id);

    bool PumpEvents() override;
    void Present() override;
    bool PresentWaits() const override;
    double RefreshInterval() const override;
    bool Visible() const override { return !minimised_ && !hidden_; }
    bool WaitEvents(double seconds) override;

    // Handles one event as PumpEvents does; false when it asks to quit.
    bool HandleEvent(const SDL_Event& event);

private:
    void TrackVisibility(Uint8 windowEvent);

    SdlRenderer* renderer_;
    std::vector<std::pair<int, EventHandler>> handlers_;
    int nextId_ = 1;
    bool minimised_ = false;
    bool hidden_ = false;
};

}  // namespace engine
