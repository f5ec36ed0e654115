// Sound sources belong to their objects.
#include "AudioFixture.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"

using namespace engine;

TEST_F(AudioTest, SourceStopsWhenItsObjectGoesAway) {
    GameObject* parent = Make("plane");
    GameObject* child = SceneManager::ActiveScene().CreateGameObject("engine", parent);
    auto* src = child->AddComponent<AudioSource>();
    src->clip = "hum";

    src->Play();
    EXPECT_TRUE(src->IsPlaying());
    parent->SetActive(false);  // the parent going inactive takes the child with it
    EXPECT_FALSE(src->IsPlaying());
    // Asks the engine too: the source could report silence while its voice still sounded.
    EXPECT_EQ(audio().SoundingVoices(), 0);

    src->Play();  // ignored while inactive
    EXPECT_FALSE(src->IsPlaying());
    parent->SetActive(true);

    src->Play();
    // Disabling the component alone must stop the sound, with the object still active.
    src->SetEnabled(false);
    EXPECT_FALSE(src->IsPlaying());
    src->SetEnabled(true);

    src->Play();
    Destroy(parent);
    // Checked after a whole frame, by which time the destroy must have taken effect.
    Runtime::StepFrames(1);
    EXPECT_EQ(audio().SoundingVoices(), 0);
}

TEST_F(AudioTest, PlayOnAwakeStartsEachTimeTheObjectComesBack) {
    GameObject* go = Make("alarm");
    // Inactive before the source is added, so playOnAwake cannot fire until the settings are in
    // and the object is switched on.
    go->SetActive(false);
    auto* src = go->AddComponent<AudioSource>();
    src->Configure(Json::parse(R"({"clip": "hum", "loop": true, "volume": 0.4, "playOnAwake": true})"));
    EXPECT_EQ(audio().PlayCount("hum"), 0);
    go->SetActive(true);
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_NEAR(audio().LastChannelLevel(), 0.4f, 1e-6);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(audio().PlayCount("hum"), 2);
    EXPECT_EQ(audio().SoundingVoices(), 1);  // the first voice was stopped, not leaked
}

TEST_F(AudioTest, SourceOutlivesAReplacedEngine) {
    GameObject* go = Make("siren");
    auto* src = go->AddComponent<AudioSource>();
    src->Play("hum");
    ASSERT_TRUE(src->IsPlaying());
    // The source still holds a voice id from the old engine, and the calls below must cope with
    // that. The fixture's audio() pointed at that engine too, so it is not used from here on.
    Audio::SetEngine(std::make_unique<NullAudioEngine>());
    EXPECT_FALSE(src->IsPlaying());
    src->Stop();
    src->SetVolume(0.5f);
    go->SetActive(false);  // must not reach the engine that is gone
}
