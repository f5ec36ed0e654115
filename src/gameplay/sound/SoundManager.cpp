/*
 * Turns clip names into calls on the process's audio engine. Names given by callers pass HasClip
 * before anything is played, so an unknown one is logged and answered with false. The class holds
 * no state of its own: what is playing, the volumes and the mutes live in the engine.
 */
#include "gameplay/sound/SoundManager.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "profile/prefs/ProfileManager.h"

namespace game {

namespace {
bool StartMusic(std::string_view name, float decibel) {
    if (!SoundManager::HasClip(name)) {
        engine::Log::Error("Music name not found=" + std::string(name));
        return false;
    }
    engine::Audio::Engine().PlayMusic(name, true, decibel);
    return true;
}
}  // namespace

void SoundManager::Init() {
    float music = 1.0f, sound = 1.0f;
    // With no profile ready, both channels get the full volume of 1.0 set above.
    if (ProfileManager::IsReady()) {
        const UserProfile& p = ProfileManager::userProfile();
        music = p.musicVolume;
        sound = p.soundVolume;
    }
    AdjustMusicVolume(music);
    AdjustSoundVolume(sound);
}

bool SoundManager::HasClip(std::string_view name) {
    // An empty name would leave just the folder as the path, so it is refused before any lookup.
    if (name.empty()) return false;
    std::string path = kAudioFolder + std::string(name);
    return engine::Resources::IsSafePath(path) && engine::Resources::Exists(path, engine::ResourceKind::Sound);
}

bool SoundManager::PlayMusic(std::string_view name, float decibel) {
    // Music that is already running is left alone and counts as success; the new decibel is then
    // not applied.
    if (HasClip(name) && IsPlayingMusic(name)) return true;
    return StartMusic(name, decibel);
}

bool SoundManager::PlayMusicFromBeginning(std::string_view name, float decibel) {
    return StartMusic(name, decibel);
}

bool SoundManager::IsPlayingMusic(std::string_view name) {
    const engine::AudioEngine& audio = engine::Audio::Engine();
    // Being the current clip is not enough: it must be playing too, otherwise PlayMusic starts it
    // again.
    return !name.empty() && audio.CurrentMusic() == name && audio.IsMusicPlaying();
}

void SoundManager::StopMusic() {
    engine::Audio::Engine().StopMusic();
}

void SoundManager::SilentMusic() {
    engine::Audio::Engine().SetMusicMuted(true);
}

void SoundManager::ContinueMusic() {
    engine::Audio::Engine().SetMusicMuted(false);
}

bool SoundManager::PlaySfx(std::string_view name, float decibel) {
    if (!HasClip(name)) {
        engine::Log::Error(engine::Format("Sfx clip name does not exist in dictionary: {0}", {std::string(name)}));
        return false;
    }
    return engine::Audio::Engine().PlayOneShot(name, decibel);
}

void SoundManager::PlaySfxClick() {
    engine::Audio::Engine().PlayOneShot(kClickClip);
}

void SoundManager::StopSfx() {
    engine::Audio::Engine().StopEffects();
}

void SoundManager::AdjustMusicVolume(float volume) {
    engine::Audio::Engine().SetMusicVolume(volume);
}

void SoundManager::AdjustSoundVolume(float volume) {
    engine::Audio::Engine().SetEffectsVolume(volume);
}

void SoundManager::SetMute(bool isMute) {
    // Shares the music mute with SilentMusic and ContinueMusic, so the last call decides:
    // ContinueMusic after SetMute(true) brings back the music alone.
    engine::Audio::Engine().SetMusicMuted(isMute);
    engine::Audio::Engine().SetEffectsMuted(isMute);
}

}  // namespace game
