// The sound service: music is not restarted by asking for it again, missing clips are logged
// and the game goes on, the stored volumes are applied at start, and the mutes.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TempFolder.h"
#include "frontend/flow/FlowFixture.h"
#include "gameplay/sound/SoundManager.h"
#include "profile/prefs/ProfileManager.h"

namespace game::test {
namespace {

// Calls the static sound service and reads the results from the silent engine, which counts plays
// and reports volumes, mutes and the last level. The service's return value says whether a clip
// was found, while the engine's counters show whether anything started. Both are checked where
// they could differ, as when music that is already running is requested again.
class SoundManagerTest : public FlowTest {};

TEST_F(SoundManagerTest, PlayingTheSameMusicTwiceKeepsItRunningAndFromBeginningRestartsIt) {
    EXPECT_TRUE(SoundManager::PlayMusic("music_menu"));
    EXPECT_TRUE(SoundManager::PlayMusic("music_menu"));
    // Both calls report success but the engine started the music once: asking for the current
    // music succeeds without a restart.
    EXPECT_EQ(audio().MusicPlayCount("music_menu"), 1);
    EXPECT_TRUE(SoundManager::IsPlayingMusic("music_menu"));

    // The explicit restart counts as a new start even though the same music is running, so the
    // count goes from 1 to 2.
    EXPECT_TRUE(SoundManager::PlayMusicFromBeginning("music_menu"));
    EXPECT_EQ(audio().MusicPlayCount("music_menu"), 2);

    SoundManager::PlayMusic("music_boss");
    SoundManager::PlayMusic("music_menu");  // another music in between: the menu's starts again
    EXPECT_EQ(audio().MusicPlayCount("music_menu"), 3);

    SoundManager::StopMusic();
    EXPECT_FALSE(SoundManager::IsPlayingMusic("music_menu"));
    SoundManager::PlayMusic("music_menu");  // after a stop it plays again
    EXPECT_EQ(audio().MusicPlayCount("music_menu"), 4);
}

TEST_F(SoundManagerTest, AMissingEffectIsLoggedPlaysNothingAndTheNextOnePlays) {
    engine::LogCapture log;
    EXPECT_FALSE(SoundManager::PlaySfx("sfx_no_such_clip"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Sfx clip name does not exist in dictionary: sfx_no_such_clip"));
    EXPECT_EQ(audio().PlayCount("sfx_no_such_clip"), 0);
    EXPECT_TRUE(SoundManager::PlaySfx("sfx_explosive"));
    EXPECT_EQ(audio().PlayCount("sfx_explosive"), 1);
    // A name that would leave the clip folder is no clip either.
    EXPECT_FALSE(SoundManager::PlaySfx("../config"));
}

TEST_F(SoundManagerTest, AMissingMusicIsLoggedAndTheCurrentMusicPlaysOn) {
    SoundManager::PlayMusic("music_menu");
    engine::LogCapture log;
    EXPECT_FALSE(SoundManager::PlayMusic("music_no_such_clip"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Music name not found=music_no_such_clip"));
    // A failed lookup must not stop what is playing, so the clip has to be found before the
    // current music is replaced.
    EXPECT_TRUE(SoundManager::IsPlayingMusic("music_menu"));
}

TEST_F(SoundManagerTest, EffectsPlayAtTheirGainOnTheChannelsVolume) {
    SoundManager::AdjustSoundVolume(0.5f);
    SoundManager::PlaySfx("sfx_show_dialog", -20.0f);
    // The effect's gain multiplies the channel volume: 0.5 x 10^(-20/20) = 0.05.
    EXPECT_NEAR(audio().LastChannelLevel(), 0.05f, 1e-3f);
    SoundManager::PlaySfxClick();
    EXPECT_EQ(audio().PlayCount("sfx_click"), 1);
    // The click has no gain reduction, so the level is the channel's 0.5 alone.
    EXPECT_NEAR(audio().LastChannelLevel(), 0.5f, 1e-3f);
}

TEST_F(SoundManagerTest, InitAppliesTheStoredVolumes) {
    engine::test::TempFolder temp;
    // Declared after the folder, so it is destroyed before the folder it was opened on.
    engine::Preferences prefs = engine::Preferences::Open(temp.Path());
    ProfileManager::Init("qjv", "Hw4RbLp8", &prefs);
    // Two different values, so a mix-up of the music and effects channels would be noticed.
    ProfileManager::userProfile().musicVolume.Set(0.3f);
    ProfileManager::userProfile().soundVolume.Set(0.6f);
    SoundManager::Init();
    EXPECT_FLOAT_EQ(audio().MusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio().EffectsVolume(), 0.6f);
    // Ends the use of the local preferences before they go out of scope, and sets up the case
    // without a profile.
    ProfileManager::Clear();

    SoundManager::Init();  // no profile: the stored items' defaults
    EXPECT_FLOAT_EQ(audio().MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio().EffectsVolume(), 1.0f);
}

TEST_F(SoundManagerTest, SilentMusicMutesTheMusicOnlyAndSetMuteBothChannels) {
    // A mute is a flag separate from the volume; the effects flag has to stay clear here.
    SoundManager::SilentMusic();
    EXPECT_TRUE(audio().MusicMuted());
    EXPECT_FALSE(audio().EffectsMuted());
    SoundManager::ContinueMusic();
    EXPECT_FALSE(audio().MusicMuted());
    SoundManager::SetMute(true);
    EXPECT_TRUE(audio().MusicMuted());
    EXPECT_TRUE(audio().EffectsMuted());
    SoundManager::SetMute(false);
    EXPECT_FALSE(audio().MusicMuted());
    EXPECT_FALSE(audio().EffectsMuted());
}

}  // namespace
}  // namespace game::test
