/*
 * Keeps the process's one engine in a function-local static that owns it, and hands it out by
 * reference. Such a reference dies at the next SetEngine() or Shutdown(), so fetch it anew for
 * each use. CreateBest() only builds an engine; the caller installs it through SetEngine().
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudioEngine.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::unique_ptr<AudioEngine>& Current() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}
}  // namespace

AudioEngine& Audio::Engine() {
    auto& e = Current();
    if (!e) e = std::make_unique<NullAudioEngine>();
    return *e;
}

void Audio::SetEngine(std::unique_ptr<AudioEngine> engine) {
    // The old one goes first: only one mixer can be open.
    Current().reset();
    Current() = std::move(engine);
}

std::unique_ptr<AudioEngine> Audio::CreateBest(bool headless) {
    if (!headless) {
        std::string error;
        if (auto sdl = SdlAudioEngine::Open(&error)) return sdl;
        Log::Warning("Audio: no sound (" + error + "); playing silently");
    }
    return std::make_unique<NullAudioEngine>();
}

void Audio::Shutdown() {
    Current().reset();
}

}  // namespace engine
