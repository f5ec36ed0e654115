#pragma once
// Audio that makes no sound, for headless runs and tests. It finds and caches clips like a
// real backend (so missing clips are reported the same) and counts what would have played.
// One-shot plays end at once; looping voices and music sound until stopped.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

class NullAudioEngine : public AudioEngine {
public:
    struct Play {
        std::string name;
        bool music;
        bool loop;
        float level;  // the 0..1 output level it started at
    };

    explicit NullAudioEngine(int channels = 32) : channelCount_(channels) {}
    ~NullAudioEngine() override { ReleaseAll(); }
    std::string_view BackendName() const override { return "null"; }

    const std::vector<Play>& Plays() const { return plays_; }
    int PlayCount(std::string_view name) const;
    int MusicPlayCount(std::string_view name) const;
    float MusicLevel() const { return musicLevel_; }
    // The output level of the channel a voice or effect last started on (-1 if none).
    float LastChannelLevel() const;
    void ClearPlays() { plays_.clear(); }

protected:
    ClipId LoadEffect(const std::string& name, const std::string& path, std::string& error) override;
    ClipId LoadMusic(const std::string& name, const std::string& path, std::string& error) override;
    void FreeEffect(ClipId) override {}
    void FreeMusic(ClipId) override {}
    void StartMusic(ClipId clip, bool loop, float level) override;
    void HaltMusic() override { musicOn_ = false; }
    void SetMusicLevel(float level) override { musicLevel_ = level; }
    bool MusicSounding() const override { return musicOn_; }
    int StartChannel(ClipId clip, bool loop, float level) override;
    void HaltChannel(int channel) override;
    bool ChannelSounding(int channel) const override;
    void SetChannelLevel(int channel, float level) override;

private:
    struct Channel {
        bool looping = false;
        float level = 0;
    };
    std::vector<std::string> names_;  // clip id - 1 -> name
    std::vector<Channel> channels_;
    std::vector<Play> plays_;
    int channelCount_;
    int lastChannel_ = -1;
    bool musicOn_ = false;
    float musicLevel_ = 0;
};

}  // namespace engine
