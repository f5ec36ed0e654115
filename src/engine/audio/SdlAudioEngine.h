#pragma once
// Audio through SDL_mixer: a music stream and a fixed set of mixing channels shared by
// one-shot effects and sound sources. Only one can be open at a time (the mixer is global).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

class SdlAudioEngine : public AudioEngine {
public:
    static constexpr int kChannels = 32;

    // Starts SDL audio and opens the mixer; null (with `error` filled) when audio cannot
    // open, for example without a sound device. With SDL_AUDIODRIVER=dummy it opens silently.
    static std::unique_ptr<SdlAudioEngine> Open(std::string* error = nullptr);
    ~SdlAudioEngine() override;
    std::string_view BackendName() const override { return "sdl_mixer"; }
    // The audio driver SDL chose ("pulseaudio", "dummy", ...).
    std::string DriverName() const;

protected:
    ClipId LoadEffect(const std::string& name, const std::string& path, std::string& error) override;
    ClipId LoadMusic(const std::string& name, const std::string& path, std::string& error) override;
    void FreeEffect(ClipId clip) override;
    void FreeMusic(ClipId clip) override;
    void StartMusic(ClipId clip, bool loop, float level) override;
    void HaltMusic() override;
    void SetMusicLevel(float level) override;
    bool MusicSounding() const override;
    int StartChannel(ClipId clip, bool loop, float level) override;
    void HaltChannel(int channel) override;
    bool ChannelSounding(int channel) const override;
    void SetChannelLevel(int channel, float level) override;

private:
    SdlAudioEngine() = default;
    std::vector<void*> chunks_;  // Mix_Chunk*, by clip id - 1
    std::vector<void*> music_;   // Mix_Music*, by clip id - 1
};

}  // namespace engine
