/*
 * Drives the audio hooks through SDL_mixer, whose state is global to the process. Open brings up
 * the audio subsystem, then the mixer, then its channels; the destructor frees the clips before
 * closing the mixer and the subsystem. Loaded effects and music sit in two lists that only grow,
 * so a clip id stays tied to its slot. Levels of 0..1 become mixer steps just before each volume
 * call.
 */
#include "engine/audio/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioMath.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Set only once the mixer has opened and cleared last in the destructor, so a second engine cannot
// open while the first still owns the mixer. A failed Open leaves it false and can be tried again.
bool g_open = false;

Mix_Chunk* AsChunk(void* p) {
    return static_cast<Mix_Chunk*>(p);
}
Mix_Music* AsMusic(void* p) {
    return static_cast<Mix_Music*>(p);
}
}  // namespace

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::Open(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) *error = why;
        return std::unique_ptr<SdlAudioEngine>();
    };
    if (g_open) return fail("the mixer is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("SDL audio: ") + SDL_GetError());
    Mix_Init(MIX_INIT_OGG);  // wav needs no decoder; a missing ogg decoder shows on load
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is copied before the shutdown calls, which could replace the library's error
        // text.
        std::string why = std::string("mixer: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    Mix_AllocateChannels(kChannels);
    g_open = true;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SdlAudioEngine>(new SdlAudioEngine());
}

SdlAudioEngine::~SdlAudioEngine() {
    // Once the base destructor runs, virtual calls no longer reach this class, so the call has to
    // be made here.
    ReleaseAll();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Slots emptied by the free hooks are null and skipped; whatever is left must be freed before
    // the mixer closes.
    for (void* c : chunks_)
        if (c != nullptr) Mix_FreeChunk(AsChunk(c));
    for (void* m : music_)
        if (m != nullptr) Mix_FreeMusic(AsMusic(m));
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

std::string SdlAudioEngine::DriverName() const {
    const char* d = SDL_GetCurrentAudioDriver();
    return d != nullptr ? d : "";
}

AudioEngine::ClipId SdlAudioEngine::LoadEffect(const std::string&, const std::string& path, std::string& error) {
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (c == nullptr) {
        error = Mix_GetError();
        return 0;
    }
    chunks_.push_back(c);
    return static_cast<ClipId>(chunks_.size());
}

AudioEngine::ClipId SdlAudioEngine::LoadMusic(const std::string&, const std::string& path, std::string& error) {
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (m == nullptr) {
        error = Mix_GetError();
        return 0;
    }
    music_.push_back(m);
    return static_cast<ClipId>(music_.size());
}

void SdlAudioEngine::FreeEffect(ClipId clip) {
    void*& c = chunks_[clip - 1];
    if (c != nullptr) Mix_FreeChunk(AsChunk(c));  // halts the channels playing it first
    // The slot is emptied rather than erased, which keeps later ids valid and stops the destructor
    // from freeing the clip twice.
    c = nullptr;
}

void SdlAudioEngine::FreeMusic(ClipId clip) {
    void*& m = music_[clip - 1];
    if (m != nullptr) Mix_FreeMusic(AsMusic(m));
    m = nullptr;
}

void SdlAudioEngine::StartMusic(ClipId clip, bool loop, float level) {
    Mix_VolumeMusic(ToMixerVolume(level));
    // Mix_PlayMusic takes a number of plays, so once is 1, while Mix_PlayChannel takes extra
    // repeats, so once is 0 there. In both, -1 repeats without end.
    if (Mix_PlayMusic(AsMusic(music_[clip - 1]), loop ? -1 : 1) != 0)
        Log::Warning(std::string("Audio: music did not start: ") + Mix_GetError());
}

void SdlAudioEngine::HaltMusic() {
    Mix_HaltMusic();
}

void SdlAudioEngine::SetMusicLevel(float level) {
    Mix_VolumeMusic(ToMixerVolume(level));
}

bool SdlAudioEngine::MusicSounding() const {
    return Mix_PlayingMusic() != 0;
}

int SdlAudioEngine::StartChannel(ClipId clip, bool loop, float level) {
    // Pick the channel ourselves so its volume is set before the first sample plays.
    for (int c = 0; c < kChannels; ++c) {
        if (Mix_Playing(c) != 0) continue;
        Mix_Volume(c, ToMixerVolume(level));
        if (Mix_PlayChannel(c, AsChunk(chunks_[clip - 1]), loop ? -1 : 0) < 0) {
            Log::Warning(std::string("Audio: effect did not start: ") + Mix_GetError());
            // A failed start gives up without trying another channel, and the caller sees the same
            // -1 as when all are busy.
            return -1;
        }
        return c;
    }
    return -1;
}

void SdlAudioEngine::HaltChannel(int channel) {
    Mix_HaltChannel(channel);
}

bool SdlAudioEngine::ChannelSounding(int channel) const {
    return Mix_Playing(channel) != 0;
}

void SdlAudioEngine::SetChannelLevel(int channel, float level) {
    Mix_Volume(channel, ToMixerVolume(level));
}

}  // namespace engine
