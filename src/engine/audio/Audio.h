#pragma once
// The process's audio engine. Until one is set, a null engine answers, so game code can
// always play sounds.
#include <memory>

#include "engine/audio/AudioEngine.h"

namespace engine {

class Audio {
public:
    static AudioEngine& Engine();
    static void SetEngine(std::unique_ptr<AudioEngine> engine);
    // SDL_mixer when audio opens and the run has a window; otherwise (or when it cannot
    // open, logged) the null engine.
    static std::unique_ptr<AudioEngine> CreateBest(bool headless);
    // Drops the engine (call before SDL_Quit); a null one answers afterwards.
    static void Shutdown();
};

}  // namespace engine
