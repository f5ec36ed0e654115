#pragma once
// The game's audio: one music channel, one-shot effects and looping voices for the sound
// sources of objects, with mixer volumes for music and effects. Clips are found by name under
// "Audio/" in the resources and cached. A missing clip is logged once and its plays go on
// silently. Backends: SDL_mixer (SdlAudioEngine) and null (NullAudioEngine).
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

using VoiceId = uint32_t;  // 0: none

class AudioEngine {
public:
    AudioEngine();
    virtual ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    virtual std::string_view BackendName() const = 0;
    // A number no other engine of this process has; sound sources check it before they
    // touch a voice they started on an earlier engine.
    uint64_t Serial() const { return serial_; }

    // Music: starts `name` from its beginning (whatever played stops), looped or once, at
    // the music volume times `gainDb`.
    void PlayMusic(std::string_view name, bool loop = true, float gainDb = 0.0f);
    void StopMusic();
    // The music last started and not stopped ("" when none).
    const std::string& CurrentMusic() const { return musicName_; }
    // Current music that is still sounding (a missing clip "sounds" silently until stopped).
    bool IsMusicPlaying() const;
    void SetMusicVolume(float volume);  // 0..1
    float MusicVolume() const { return musicVolume_; }
    void SetMusicMuted(bool muted);
    bool MusicMuted() const { return musicMuted_; }

    // Effects: plays `name` once at the effect volume times `gainDb`. False when nothing
    // sounds (missing clip, no free channel).
    bool PlayOneShot(std::string_view name, float gainDb = 0.0f);
    // Stops the one-shots still sounding (sound sources keep playing).
    void StopEffects();
    void SetEffectsVolume(float volume);  // 0..1, applies to sounding effects and voices too
    float EffectsVolume() const { return effectsVolume_; }
    void SetEffectsMuted(bool muted);
    bool EffectsMuted() const { return effectsMuted_; }

    // Voices for sound sources: a clip on its own channel, looped or once, at `volume`
    // (0..1) times the effect volume.
    VoiceId PlayVoice(std::string_view name, bool loop, float volume);
    void StopVoice(VoiceId voice);
    bool IsVoicePlaying(VoiceId voice) const;
    void SetVoiceVolume(VoiceId voice, float volume);
    int SoundingVoices() const;  // voices and one-shots still sounding

    // True when the named clip exists and loads (as an effect). Loads it into the cache.
    bool HasClip(std::string_view name);
    // Stops everything and forgets the cached clips (and which were missing).
    void ClearClips();
    size_t CachedClipCount() const { return clips_.size(); }

    // Clip name -> file path ("" when there is none). Default: Resources, "Audio/<name>".
    using ClipResolver = std::function<std::string(std::string_view name)>;
    void SetClipResolver(ClipResolver resolver);

protected:
    using ClipId = int;  // > 0; 0 is "no clip"
    // Backend hooks. Loads answer 0 and fill `error` on failure.
    virtual ClipId LoadEffect(const std::string& name, const std::string& path, std::string& error) = 0;
    virtual ClipId LoadMusic(const std::string& name, const std::string& path, std::string& error) = 0;
    virtual void FreeEffect(ClipId clip) = 0;
    virtual void FreeMusic(ClipId clip) = 0;
    virtual void StartMusic(ClipId clip, bool loop, float level) = 0;
    virtual void HaltMusic() = 0;
    virtual void SetMusicLevel(float level) = 0;
    virtual bool MusicSounding() const = 0;
    // A free channel playing the clip, or -1 when none is free.
    virtual int StartChannel(ClipId clip, bool loop, float level) = 0;
    virtual void HaltChannel(int channel) = 0;
    virtual bool ChannelSounding(int channel) const = 0;
    virtual void SetChannelLevel(int channel, float level) = 0;

    // Derived destructors call this while their hooks still work.
    void ReleaseAll();

private:
    struct Clip {
        ClipId effect = 0;
        ClipId music = 0;
        bool effectTried = false;
        bool musicTried = false;
    };
    struct Playing {
        VoiceId voice;
        float volume;  // 0..1 before the effect volume
        bool oneShot;
    };
    ClipId Effect(std::string_view name);
    ClipId Music(std::string_view name);
    std::string Resolve(std::string_view name);
    void ReportMissing(const std::string& name, const std::string& why);
    float EffectLevel(float volume) const { return effectsMuted_ ? 0.0f : volume * effectsVolume_; }
    float MusicLevel() const { return musicMuted_ ? 0.0f : musicVolume_ * musicGain_; }
    int Start(std::string_view name, bool loop, float volume, bool oneShot, VoiceId& voice);
    void ApplyEffectLevels();
    int ChannelOf(VoiceId voice) const;

    uint64_t serial_;
    ClipResolver resolver_;
    std::map<std::string, Clip, std::less<>> clips_;
    std::set<std::string, std::less<>> reported_;
    std::unordered_map<int, Playing> channels_;  // channel -> what we last started on it
    VoiceId nextVoice_ = 1;
    std::string musicName_;
    bool musicSilent_ = false;  // current music has no clip
    float musicVolume_ = 1.0f, musicGain_ = 1.0f, effectsVolume_ = 1.0f;
    bool musicMuted_ = false, effectsMuted_ = false;
};

}  // namespace engine
