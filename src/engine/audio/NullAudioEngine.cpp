/*
 * Stands in for a mixer by logging plays in a list and keeping channel state in plain memory.
 * Loading checks a file's first bytes and hands out ids that index one name list shared by effects
 * and music, which lets the start hooks log a clip by name. A channel is busy only while its
 * looping flag is set, so a one-shot leaves its channel free at once.
 */
#include "engine/audio/NullAudioEngine.h"

#include <fstream>

namespace engine {

int NullAudioEngine::PlayCount(std::string_view name) const {
    int n = 0;
    for (const Play& p : plays_) n += (!p.music && p.name == name) ? 1 : 0;
    return n;
}

int NullAudioEngine::MusicPlayCount(std::string_view name) const {
    int n = 0;
    for (const Play& p : plays_) n += (p.music && p.name == name) ? 1 : 0;
    return n;
}

float NullAudioEngine::LastChannelLevel() const {
    // Halting a channel leaves its level in place, so this still answers after the voice has
    // stopped.
    return lastChannel_ >= 0 ? channels_[lastChannel_].level : -1.0f;
}

AudioEngine::ClipId NullAudioEngine::LoadEffect(const std::string& name, const std::string& path, std::string& error) {
    // No decoding here, but a file that is plainly not a sound is refused as the mixer
    // would refuse it, so headless runs report the same broken clips.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return 0;
    }
    char head[12] = {};
    in.read(head, sizeof head);
    // Only the bytes actually read are compared, so a file shorter than four bytes fails both
    // tests below.
    std::string_view h(head, static_cast<size_t>(in.gcount()));
    bool wav = h.size() == 12 && h.substr(0, 4) == "RIFF" && h.substr(8, 4) == "WAVE";
    bool ogg = h.size() >= 4 && h.substr(0, 4) == "OggS";
    if (!wav && !ogg) {
        error = "not a WAV or Ogg file";
        return 0;
    }
    names_.push_back(name);
    // The id is the size after the push: the first clip gets 1, 0 stays free to mean failure, and
    // clip - 1 finds the name again.
    return static_cast<ClipId>(names_.size());
}

AudioEngine::ClipId NullAudioEngine::LoadMusic(const std::string& name, const std::string& path, std::string& error) {
    return LoadEffect(name, path, error);
}

void NullAudioEngine::StartMusic(ClipId clip, bool loop, float level) {
    musicOn_ = true;
    musicLevel_ = level;
    plays_.push_back({names_[clip - 1], true, loop, level});
}

int NullAudioEngine::StartChannel(ClipId clip, bool loop, float level) {
    if (channels_.empty()) channels_.resize(channelCount_);
    for (int c = 0; c < channelCount_; ++c) {
        // With no loops running, two one-shots in a row both land on channel 0; with a loop on
        // channel 0 they both take channel 1.
        if (channels_[c].looping) continue;
        channels_[c] = Channel{loop, level};
        lastChannel_ = c;
        plays_.push_back({names_[clip - 1], false, loop, level});
        return c;
    }
    return -1;
}

void NullAudioEngine::HaltChannel(int channel) {
    if (channel >= 0 && channel < static_cast<int>(channels_.size())) channels_[channel].looping = false;
}

bool NullAudioEngine::ChannelSounding(int channel) const {
    return channel >= 0 && channel < static_cast<int>(channels_.size()) && channels_[channel].looping;
}

void NullAudioEngine::SetChannelLevel(int channel, float level) {
    if (channel >= 0 && channel < static_cast<int>(channels_.size())) channels_[channel].level = level;
}

}  // namespace engine
