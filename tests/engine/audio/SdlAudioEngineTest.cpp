// The SDL_mixer backend on SDL's dummy driver: it opens and plays without a sound card.
#include "AudioFixture.h"

#include <cstdlib>

#include "engine/audio/SdlAudioEngine.h"
#include "engine/core/Log.h"

using namespace engine;

TEST_F(AudioTest, SdlMixerPlaysOnTheDummyDriver) {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Audio::Shutdown();
    std::string error;
    auto sdl = SdlAudioEngine::Open(&error);
    if (!sdl) GTEST_SKIP() << "SDL audio cannot open here: " << error;
    // The first mixer is still held by sdl, which is what makes this Open fail.
    EXPECT_FALSE(SdlAudioEngine::Open()) << "a second mixer must be refused";
    Audio::SetEngine(std::move(sdl));
    AudioEngine& e = Audio::Engine();
    EXPECT_EQ(e.BackendName(), "sdl_mixer");

    EXPECT_TRUE(e.PlayOneShot("beep", -6));
    VoiceId hum = e.PlayVoice("hum", true, 0.5f);
    EXPECT_TRUE(e.IsVoicePlaying(hum));
    e.PlayMusic("hum");
    EXPECT_TRUE(e.IsMusicPlaying());
    e.SetEffectsVolume(0.3f);
    e.SetMusicVolume(0.3f);

    LogCapture log;
    EXPECT_FALSE(e.PlayOneShot("broken"));
    EXPECT_FALSE(e.PlayOneShot("broken"));
    // Two failed plays, one warning: the clip that would not decode is remembered.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);

    e.StopVoice(hum);
    EXPECT_FALSE(e.IsVoicePlaying(hum));
    e.StopMusic();
    Audio::Shutdown();  // closes the mixer, so another can open
    auto again = SdlAudioEngine::Open(&error);
    EXPECT_TRUE(again) << error;
}

TEST_F(AudioTest, CreateBestFallsBackToSilence) {
    EXPECT_EQ(Audio::CreateBest(/*headless=*/true)->BackendName(), "null");
    Audio::Shutdown();
    // Overwrites whatever is set, to make opening SDL audio fail.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    auto e = Audio::CreateBest(/*headless=*/false);
    // Put back before the asserts, so that a failing one cannot leave the bad driver name to later
    // tests in this process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(e);
    // Another backend is accepted as well; only a silent one has to have logged a warning.
    if (e->BackendName() == "null") {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sound"));
    }
    EXPECT_FALSE(e->PlayOneShot("nothing-here"));  // either way, playing is safe
}
