#pragma once
// A sound owned by an object: a clip that loops (or plays once) while the object lives.
// It stops when its object is deactivated or destroyed, or the component disabled.
// Template fields: "clip" (name under "Audio/"), "loop", "volume" (0..1), "playOnAwake".
#include <string>
#include <string_view>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::string clip;
    bool loop = true;
    float volume = 1.0f;
    bool playOnAwake = false;  // starts each time the source becomes active and enabled

    // Starts the clip from its beginning (what this source played stops). Ignored while the
    // object is inactive or the component disabled.
    void Play();
    void Play(std::string_view clipName);
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }
    void Configure(const Json& fields) override;
    std::string_view TypeName() const override { return "AudioSource"; }

private:
    AudioEngine* EngineOfVoice() const;
    VoiceId voice_ = 0;
    uint64_t engineSerial_ = 0;
};

// Registers the audio components with the template loader.
void RegisterAudioComponents();

}  // namespace engine
