// Volumes, gains, the clip cache and missing clips, on the null backend.
#include "AudioFixture.h"

#include <limits>

#include "engine/audio/AudioMath.h"
#include "engine/core/Log.h"

using namespace engine;

TEST(AudioMath, GainInDecibelsToMixerSteps) {
    struct Case {
        float db;
        float linear;
        int mixer;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 128},
        {-6.0206f, 0.5f, 64},
        {-20.0f, 0.1f, 13},  // 12.8 rounds up
        {-40.0f, 0.01f, 1},
        {-80.0f, 0.0001f, 0},
        {6.0f, 1.0f, 128},  // no amplification
        {-std::numeric_limits<float>::infinity(), 0.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DbToLinear(c.db), c.linear, 1e-5) << c.db;
        EXPECT_EQ(ToMixerVolume(DbToLinear(c.db)), c.mixer) << c.db;
    }
    EXPECT_EQ(ToMixerVolume(0.5f / 128.0f * 1.0f), 0);  // half a step: half to even
    EXPECT_EQ(ToMixerVolume(1.5f / 128.0f), 2);
    EXPECT_EQ(ToMixerVolume(-3.0f), 0);
    EXPECT_EQ(ToMixerVolume(7.0f), 128);
}

TEST_F(AudioTest, OneShotLevelIsEffectVolumeTimesGain) {
    audio().SetEffectsVolume(0.5f);
    ASSERT_TRUE(audio().PlayOneShot("beep", -20.0f));
    EXPECT_NEAR(audio().Plays().back().level, 0.05f, 1e-6);
    ASSERT_TRUE(audio().PlayOneShot("beep"));
    EXPECT_NEAR(audio().Plays().back().level, 0.5f, 1e-6);
    audio().SetEffectsMuted(true);
    ASSERT_TRUE(audio().PlayOneShot("beep"));
    EXPECT_EQ(audio().Plays().back().level, 0.0f);
    EXPECT_EQ(audio().PlayCount("beep"), 3);
    EXPECT_EQ(audio().CachedClipCount(), 1u);  // loaded once
    audio().SetEffectsVolume(5.0f);
    EXPECT_EQ(audio().EffectsVolume(), 1.0f);
}

TEST_F(AudioTest, MissingClipIsLoggedOnceAndPlayGoesOn) {
    LogCapture log;
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(audio().PlayOneShot("sfx_nothing"));
        EXPECT_EQ(audio().PlayVoice("sfx_nothing", true, 1.0f), 0u);
    }
    audio().PlayMusic("sfx_nothing");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Audio/sfx_nothing"));

    // A file that is there but will not decode is reported once too, naming the file.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(audio().PlayOneShot("broken"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(audio().PlayOneShot("beep"));  // other clips are unaffected
    // A path that tries to leave the assets folder is simply missing.
    EXPECT_FALSE(audio().PlayOneShot("../../etc/passwd"));
}

TEST_F(AudioTest, MusicRestartsFromTheBeginningAndTracksItsName) {
    audio().SetMusicVolume(0.8f);
    audio().PlayMusic("hum", true, -6.0206f);
    EXPECT_EQ(audio().CurrentMusic(), "hum");
    EXPECT_TRUE(audio().IsMusicPlaying());
    EXPECT_NEAR(audio().MusicLevel(), 0.4f, 1e-5);
    audio().PlayMusic("hum");
    EXPECT_EQ(audio().MusicPlayCount("hum"), 2);  // started again, not kept running
    EXPECT_NEAR(audio().MusicLevel(), 0.8f, 1e-5);
    audio().SetMusicMuted(true);
    EXPECT_EQ(audio().MusicLevel(), 0.0f);
    audio().SetMusicMuted(false);
    audio().SetMusicVolume(0.25f);
    EXPECT_NEAR(audio().MusicLevel(), 0.25f, 1e-5);
    audio().StopMusic();
    EXPECT_EQ(audio().CurrentMusic(), "");
    EXPECT_FALSE(audio().IsMusicPlaying());

    // Missing music plays silently: it is the current music until stopped.
    LogCapture log;
    audio().PlayMusic("music_boss");
    EXPECT_EQ(audio().CurrentMusic(), "music_boss");
    EXPECT_TRUE(audio().IsMusicPlaying());
    audio().StopMusic();
    EXPECT_FALSE(audio().IsMusicPlaying());
}

TEST_F(AudioTest, VoicesFollowTheEffectVolumeAndStop) {
    VoiceId v = audio().PlayVoice("hum", true, 0.5f);
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(audio().IsVoicePlaying(v));
    audio().SetEffectsVolume(0.5f);
    EXPECT_NEAR(audio().LastChannelLevel(), 0.25f, 1e-6);
    audio().SetVoiceVolume(v, 1.0f);
    EXPECT_NEAR(audio().LastChannelLevel(), 0.5f, 1e-6);
    audio().StopEffects();  // one-shots only
    EXPECT_TRUE(audio().IsVoicePlaying(v));
    audio().StopVoice(v);
    EXPECT_FALSE(audio().IsVoicePlaying(v));
    audio().StopVoice(v);  // twice is harmless
}

TEST_F(AudioTest, AFullMixerDropsPlaysWithoutDisturbingOthers) {
    Audio::SetEngine(std::make_unique<NullAudioEngine>(2));
    AudioEngine& e = Audio::Engine();
    VoiceId a = e.PlayVoice("hum", true, 1);
    VoiceId b = e.PlayVoice("hum", true, 1);
    EXPECT_EQ(e.PlayVoice("hum", true, 1), 0u);
    EXPECT_FALSE(e.PlayOneShot("beep"));
    EXPECT_TRUE(e.IsVoicePlaying(a));
    EXPECT_TRUE(e.IsVoicePlaying(b));
    e.StopVoice(a);
    VoiceId c = e.PlayVoice("hum", true, 1);  // reuses a's channel
    EXPECT_NE(c, 0u);
    EXPECT_FALSE(e.IsVoicePlaying(a));  // the old id does not see the new sound
    EXPECT_TRUE(e.IsVoicePlaying(c));
}
