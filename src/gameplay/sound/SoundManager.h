#pragma once
// The game's one audio service: a looping music channel and one-shot effects, both asked for by
// clip name (the clip's name is its key; the clips are the files under "Audio/" in the
// resources), over the process's audio engine (engine::Audio::Engine()). Audio is process-wide,
// so the service is too: the run and the menus call it alike.
//
// Volumes: `Init` applies the stored "music_volume" and "sound_volume" of the profile to the
// music and effect channels. Gains are in decibels per play (0 dB plays at the channel's volume).
// A name that names no clip is logged ("Sfx clip name does not exist in dictionary: {0}",
// "Music name not found=<name>") and nothing plays; the game goes on.
#include <string_view>

namespace game {

class SoundManager {
public:
    static constexpr const char* kClickClip = "sfx_click";
    static constexpr const char* kAudioFolder = "Audio/";

    // Applies the stored volumes (profile defaults when no profile is open).
    static void Init();

    // Plays `name` looped from its start, unless it already is the current music.
    static bool PlayMusic(std::string_view name, float decibel = 0.0f);
    // Plays `name` looped from its start, even when it is the current music.
    static bool PlayMusicFromBeginning(std::string_view name, float decibel = 0.0f);
    static bool IsPlayingMusic(std::string_view name);
    // Stops the music and forgets which it was.
    static void StopMusic();
    // Mutes and unmutes the music channel (the music keeps running).
    static void SilentMusic();
    static void ContinueMusic();

    // Plays `name` once on the effect channel at `decibel`. False when nothing plays.
    static bool PlaySfx(std::string_view name, float decibel = 0.0f);
    static void PlaySfxClick();
    static void StopSfx();

    // True when `name` is a clip of the game.
    static bool HasClip(std::string_view name);

    static void AdjustMusicVolume(float volume);  // 0..1
    static void AdjustSoundVolume(float volume);  // 0..1
    // Mutes or unmutes both channels.
    static void SetMute(bool isMute);
};

}  // namespace game
