#pragma once
// Puts the engine together for the program: content folder, component types, drawing,
// physics, input, audio, tweens and animation, and the bridges between them.
#include <optional>
#include <string>

#include "engine/core/Application.h"

namespace app {

struct EngineOptions {
    bool headless = true;
    bool pictures = false;  // headless runs draw offscreen (for screenshots)
    std::string assets;     // content folder
};

class EngineSetup {
public:
    static bool Start(const EngineOptions& options);
    // The windowed platform, or null when headless.
    static engine::Platform* platform();
    static bool headless();
    // Full screen or a window, and vertical sync, on the window; nothing when headless.
    static void ApplyDisplay(bool fullscreen, bool vsync);
    // Whether the window fills the screen; empty when there is no window.
    static std::optional<bool> Fullscreen();
    static void Stop();
};

}  // namespace app
