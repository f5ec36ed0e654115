/*
 * Keeps the bookkeeping of sound playback and leaves the sounding itself to backend calls such as
 * StartChannel and LoadEffect. A name goes through Resolve() to a path and is loaded on first use
 * into a cache, which both effects and music share. Start() then ties the channel the backend
 * gives to a new voice id, and voice calls look the channel up by that id. A finished sound keeps
 * its entry until its channel is reused or stopped, so queries also ask the backend whether it
 * still sounds.
 */
#include "engine/audio/AudioEngine.h"

#include <atomic>
#include <vector>

#include "engine/audio/AudioMath.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {
// Counts up over the whole process, so an engine created later differs in serial from an earlier
// one even at the same address.
std::atomic<uint64_t> g_serial{1};
}  // namespace

AudioEngine::AudioEngine() : serial_(g_serial++) {}

AudioEngine::~AudioEngine() = default;

// Music and channels are halted before any clip is freed, so nothing is still playing from freed
// data.
void AudioEngine::ReleaseAll() {
    StopMusic();
    for (const auto& [channel, playing] : channels_) HaltChannel(channel);
    channels_.clear();
    for (auto& [name, clip] : clips_) {
        if (clip.effect != 0) FreeEffect(clip.effect);
        if (clip.music != 0) FreeMusic(clip.music);
    }
    clips_.clear();
}

void AudioEngine::SetClipResolver(ClipResolver resolver) {
    // Cached clips and reported names belong to the old resolver's answers, so they go before the
    // new one is set.
    ClearClips();
    resolver_ = std::move(resolver);
}

std::string AudioEngine::Resolve(std::string_view name) {
    // A custom resolver's answer is used as it is; the path check applies only to the default
    // lookup. An empty result means the clip is missing.
    if (resolver_) return resolver_(name);
    std::string path = "Audio/" + std::string(name);
    if (!Resources::IsSafePath(path)) return {};
    return Resources::Resolve(path, ResourceKind::Sound).string();
}

void AudioEngine::ReportMissing(const std::string& name, const std::string& why) {
    // One line per clip name for the whole run: a looping caller must not flood the log.
    if (reported_.insert(name).second) Log::Warning("Audio: " + why);
}

AudioEngine::ClipId AudioEngine::Effect(std::string_view name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) it = clips_.emplace(std::string(name), Clip{}).first;
    Clip& c = it->second;
    // Marked as tried before loading, so a failed clip stays 0 and is not looked up again until
    // the cache is released. Music has its own flag, as one name may be loaded both ways.
    if (!c.effectTried) {
        c.effectTried = true;
        std::string path = Resolve(name);
        if (path.empty()) {
            ReportMissing(it->first, "missing clip \"Audio/" + it->first + "\"");
        } else {
            std::string error;
            c.effect = LoadEffect(it->first, path, error);
            if (c.effect == 0) ReportMissing(it->first, "cannot load clip " + path + ": " + error);
        }
    }
    return c.effect;
}

AudioEngine::ClipId AudioEngine::Music(std::string_view name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) it = clips_.emplace(std::string(name), Clip{}).first;
    Clip& c = it->second;
    if (!c.musicTried) {
        c.musicTried = true;
        std::string path = Resolve(name);
        if (path.empty()) {
            ReportMissing(it->first, "missing clip \"Audio/" + it->first + "\"");
        } else {
            std::string error;
            c.music = LoadMusic(it->first, path, error);
            if (c.music == 0) ReportMissing(it->first, "cannot load clip " + path + ": " + error);
        }
    }
    return c.music;
}

bool AudioEngine::HasClip(std::string_view name) {
    // Loads the clip as an effect if it has not been tried, so the first call can be slow and can
    // log.
    return Effect(name) != 0;
}

void AudioEngine::ClearClips() {
    ReleaseAll();
    reported_.clear();
}

void AudioEngine::PlayMusic(std::string_view name, bool loop, float gainDb) {
    HaltMusic();
    musicName_ = std::string(name);
    musicGain_ = DbToLinear(gainDb);
    ClipId clip = name.empty() ? 0 : Music(name);
    // A clip that cannot be loaded still counts as playing, silently, until StopMusic() or the
    // next PlayMusic(). An empty name does not, because IsMusicPlaying() tests the name first.
    musicSilent_ = clip == 0;
    if (clip != 0) StartMusic(clip, loop, MusicLevel());
}

void AudioEngine::StopMusic() {
    if (!musicName_.empty() && !musicSilent_) HaltMusic();
    musicName_.clear();
    musicSilent_ = false;
}

bool AudioEngine::IsMusicPlaying() const {
    return !musicName_.empty() && (musicSilent_ || MusicSounding());
}

void AudioEngine::SetMusicVolume(float volume) {
    musicVolume_ = ClampVolume(volume);
    SetMusicLevel(MusicLevel());
}

void AudioEngine::SetMusicMuted(bool muted) {
    musicMuted_ = muted;
    SetMusicLevel(MusicLevel());
}

int AudioEngine::Start(std::string_view name, bool loop, float volume, bool oneShot, VoiceId& voice) {
    voice = 0;
    ClipId clip = Effect(name);
    if (clip == 0) return -1;
    float v = ClampVolume(volume);
    int channel = StartChannel(clip, loop, EffectLevel(v));
    if (channel < 0) return -1;
    voice = nextVoice_++;
    // Skips 0 when the counter wraps, since 0 means "no voice".
    if (nextVoice_ == 0) nextVoice_ = 1;
    // Overwrites the entry of a finished sound on a reused channel; its old voice id then matches
    // nothing, so a stale id cannot stop the new sound.
    channels_[channel] = Playing{voice, v, oneShot};
    return channel;
}

bool AudioEngine::PlayOneShot(std::string_view name, float gainDb) {
    VoiceId voice;
    return Start(name, false, DbToLinear(gainDb), true, voice) >= 0;
}

void AudioEngine::StopEffects() {
    // Collected first, because erasing inside the loop over channels_ would invalidate its
    // iterator.
    std::vector<int> stop;
    for (const auto& [channel, p] : channels_)
        if (p.oneShot) stop.push_back(channel);
    for (int c : stop) {
        HaltChannel(c);
        channels_.erase(c);
    }
}

void AudioEngine::ApplyEffectLevels() {
    for (const auto& [channel, p] : channels_)
        if (ChannelSounding(channel)) SetChannelLevel(channel, EffectLevel(p.volume));
}

void AudioEngine::SetEffectsVolume(float volume) {
    effectsVolume_ = ClampVolume(volume);
    ApplyEffectLevels();
}

void AudioEngine::SetEffectsMuted(bool muted) {
    effectsMuted_ = muted;
    ApplyEffectLevels();
}

VoiceId AudioEngine::PlayVoice(std::string_view name, bool loop, float volume) {
    VoiceId voice;
    Start(name, loop, volume, false, voice);
    return voice;
}

int AudioEngine::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    for (const auto& [channel, p] : channels_)
        if (p.voice == voice) return channel;
    return -1;
}

void AudioEngine::StopVoice(VoiceId voice) {
    int c = ChannelOf(voice);
    if (c < 0) return;
    HaltChannel(c);
    channels_.erase(c);
}

bool AudioEngine::IsVoicePlaying(VoiceId voice) const {
    int c = ChannelOf(voice);
    return c >= 0 && ChannelSounding(c);
}

void AudioEngine::SetVoiceVolume(VoiceId voice, float volume) {
    int c = ChannelOf(voice);
    if (c < 0) return;
    Playing& p = channels_[c];
    // The voice's own volume is stored apart from the effects volume, so ApplyEffectLevels() can
    // work out the level again later.
    p.volume = ClampVolume(volume);
    SetChannelLevel(c, EffectLevel(p.volume));
}

int AudioEngine::SoundingVoices() const {
    int n = 0;
    for (const auto& [channel, p] : channels_) n += ChannelSounding(channel) ? 1 : 0;
    return n;
}

}  // namespace engine
