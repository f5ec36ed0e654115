/*
 * Plays one clip for a component by holding a voice id together with the serial of the engine that
 * issued it. Stopping, volume changes and playing checks go through EngineOfVoice, which yields an
 * engine only while that serial matches the current one. Play stops the old voice first, so a
 * source holds at most one.
 */
#include "engine/audio/AudioSource.h"

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMath.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/JsonUtil.h"

namespace engine {

AudioEngine* AudioSource::EngineOfVoice() const {
    if (voice_ == 0) return nullptr;
    AudioEngine& e = Audio::Engine();
    // A voice started on an engine that has since been replaced is gone with it.
    return e.Serial() == engineSerial_ ? &e : nullptr;
}

void AudioSource::Play() {
    Stop();
    // The old voice is already stopped here, so Play on an inactive source or with an empty clip
    // leaves it silent.
    if (!isActiveAndEnabled() || clip.empty()) return;
    AudioEngine& e = Audio::Engine();
    voice_ = e.PlayVoice(clip, loop, volume);
    engineSerial_ = e.Serial();
}

void AudioSource::Play(std::string_view clipName) {
    clip = std::string(clipName);
    Play();
}

void AudioSource::Stop() {
    if (AudioEngine* e = EngineOfVoice()) e->StopVoice(voice_);
    // Cleared even when the engine was replaced, so a repeated Stop, as when disabling is followed
    // by destruction, finds nothing to do.
    voice_ = 0;
}

bool AudioSource::IsPlaying() const {
    AudioEngine* e = EngineOfVoice();
    return e != nullptr && e->IsVoicePlaying(voice_);
}

void AudioSource::SetVolume(float v) {
    volume = ClampVolume(v);
    if (AudioEngine* e = EngineOfVoice()) e->SetVoiceVolume(voice_, volume);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Configure(const Json& fields) {
    clip = Read<std::string>(fields, "clip", clip);
    loop = Read<bool>(fields, "loop", loop);
    volume = ClampVolume(Read<float>(fields, "volume", volume));
    playOnAwake = Read<bool>(fields, "playOnAwake", playOnAwake);
}

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
}

}  // namespace engine
