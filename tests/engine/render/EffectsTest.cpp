// Particle effects and full-screen fades over game and real time.
#include "RenderTestWorld.h"
#include "engine/render/FullScreenFade.h"
#include "engine/render/ParticleSystem.h"

namespace {

class ParticleTest : public RenderTest {
protected:
    // Hides the base class's Make, which is why the call inside is qualified. Rate and burst are
    // zeroed so that a test counts just the particles it asks for, each living one second.
    engine::ParticleSystem* Make(bool playOnAwake = false) {
        auto* p = RenderTest::Make("fx")->AddComponent<engine::ParticleSystem>();
        p->playOnAwake = playOnAwake;
        p->lifetime = {1, 1};
        p->rateOverTime = 0;
        p->burstCount = 0;
        return p;
    }
};

TEST_F(ParticleTest, BurstAndRateEmitTheExpectedCounts) {
    auto* p = Make();
    p->burstCount = 5;
    p->rateOverTime = 30;
    p->duration = 10;
    // Longer than the test runs, so the count equals what was emitted: 5 from the burst plus 30
    // from the rate. The duration of 10 s keeps a second burst out.
    p->lifetime = {100, 100};
    p->Play();
    EXPECT_EQ(p->ParticleCount(), 5);
    Frames(60);  // one second at 30 a second
    EXPECT_NEAR(p->ParticleCount(), 35, 1);
    EXPECT_TRUE(p->IsPlaying());
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutAndClearRemovesThem) {
    auto* p = Make();
    p->rateOverTime = 60;
    p->lifetime = {0.5f, 0.5f};
    p->Play();
    Frames(30);
    const int alive = p->ParticleCount();
    // About 30 were emitted in half a second; the loose bound leaves room for the first ones dying
    // at 0.5 s.
    EXPECT_GT(alive, 20);
    p->Stop();
    EXPECT_FALSE(p->IsEmitting());
    EXPECT_TRUE(p->IsPlaying()) << "particles in flight keep it playing";
    // Ten frames are 0.17 s, so the oldest particles have gone and the younger ones still live.
    // The next 30 bring it to 0.67 s, past the lifetime of the last one.
    Frames(10);
    EXPECT_GT(p->ParticleCount(), 0);
    EXPECT_LT(p->ParticleCount(), alive);
    Frames(30);
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_FALSE(p->IsPlaying());

    p->Play();
    Frames(10);
    EXPECT_GT(p->ParticleCount(), 0);
    p->Clear();
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_TRUE(p->IsEmitting()) << "clearing does not stop emission";
    p->Stop(/*clear*/ true);
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(ParticleTest, OneShotEndsAfterItsDurationAndLoopsBurstAgain) {
    auto* once = Make();
    once->loop = false;
    once->duration = 0.5f;
    once->burstCount = 3;
    once->lifetime = {0.2f, 0.2f};
    once->Play();
    // 20 frames are 0.33 s: after the burst's 0.2 s but within the 0.5 s duration, so the effect
    // still plays with nothing alive.
    Frames(20);
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_EQ(once->ParticleCount(), 0) << "the burst died at 0.2 s";
    Frames(20);  // past the 0.5 s cycle
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->ParticleCount(), 0);

    auto* looping = Make();
    looping->loop = true;
    looping->duration = 0.5f;
    looping->burstCount = 4;
    looping->lifetime = {10, 10};
    looping->Play();
    // One frame over a second, so the burst due at 1.0 s is included even if the summed steps fall
    // slightly short. Three bursts of 4 give 12.
    Frames(61);  // bursts at 0, 0.5 and 1.0 s
    EXPECT_EQ(looping->ParticleCount(), 12);
}

TEST_F(ParticleTest, RespectsTheCapTimeScaleActivationAndGravity) {
    auto* p = Make();
    p->maxParticles = 7;
    p->Emit(20);
    EXPECT_EQ(p->ParticleCount(), 7);
    p->Clear();

    // Paused game time: nothing ages or moves.
    p->lifetime = {0.1f, 0.1f};
    p->speed = {0, 0};
    p->gravity = 10;
    p->Emit(1);
    engine::Time::SetTimeScale(0);
    // Thirty frames would be half a second at normal speed, five times the lifetime, so a survivor
    // shows that game time stood still.
    Frames(30);
    EXPECT_EQ(p->ParticleCount(), 1);
    EXPECT_EQ(p->particles()[0].position, engine::Vector2(0, 0));
    engine::Time::SetTimeScale(1);
    // Must exceed the half second simulated below, or the particle would be gone before its
    // position is read.
    p->lifetime = {1, 1};
    p->Clear();
    p->Emit(1);
    // Falling from rest at 10 for 0.5 s covers 10 * 0.25 / 2 = 1.25 units; the bound of 1 leaves
    // some room for the stepping.
    p->Simulate(0.5f);
    EXPECT_LT(p->particles()[0].position.y, -1) << "gravity pulls down";

    // Playing on activation, as pooled effects need; an inactive effect does not advance.
    auto* pooled = Make(/*playOnAwake*/ true);
    pooled->burstCount = 2;
    // The object was already active when its settings were made, so it is switched off and on to
    // trigger the start with burstCount in place.
    pooled->gameObject()->SetActive(false);
    pooled->gameObject()->SetActive(true);
    EXPECT_EQ(pooled->ParticleCount(), 2);
    pooled->gameObject()->SetActive(false);
    // Two seconds, twice the lifetime, yet both particles remain because the object is inactive.
    Frames(120);
    EXPECT_EQ(pooled->ParticleCount(), 2);
}

TEST_F(ParticleTest, EffectsDrawOnlyWhileParticlesLive) {
    RecordingRenderer renderer;
    engine::RenderSystem::Install(renderer);
    MakeCamera();
    auto* p = Make();
    p->startColor = engine::Color(1, 0, 0, 1);
    p->endColor = engine::Color(1, 0, 0, 1);
    Frames(1);
    EXPECT_EQ(renderer.FrameCounts().circles, 0);
    p->Emit(3);
    Frames(1);
    // One circle is drawn per live particle.
    EXPECT_EQ(renderer.FrameCounts().circles, 3);
}

class FadeTest : public RenderTest {
protected:
    engine::FullScreenFade* fade = nullptr;
    int calls = 0;
    void SetUp() override {
        RenderTest::SetUp();
        fade = Make("fade")->AddComponent<engine::FullScreenFade>();
    }
};

TEST_F(FadeTest, ReachesItsAlphaAndCallsBackOnce) {
    fade->FadeTo(1, 0.5f, false, [&] { ++calls; });
    // 15 frames are 0.25 s, half of the fade. Sixteen more make 31, one beyond the 30 needed, to
    // allow for rounding.
    Frames(15);
    EXPECT_NEAR(fade->Alpha(), 0.5f, 0.02f);
    EXPECT_EQ(calls, 0);
    Frames(16);
    EXPECT_FLOAT_EQ(fade->Alpha(), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(fade->IsFading());
    Frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(fade->Alpha(), 1);
}

TEST_F(FadeTest, GameTimeFadesWaitForThePauseButRealtimeOnesDoNot) {
    engine::Time::SetTimeScale(0);
    fade->FadeTo(1, 0.5f, /*realtime*/ false, [&] { ++calls; });
    Frames(60);
    EXPECT_FLOAT_EQ(fade->Alpha(), 0);
    // Replaces the waiting fade while the time scale is still 0, so this one can only advance on
    // real time.
    fade->FadeTo(1, 0.5f, /*realtime*/ true, [&] { ++calls; });
    Frames(31);
    EXPECT_FLOAT_EQ(fade->Alpha(), 1);
    EXPECT_EQ(calls, 1) << "the replaced fade's callback is dropped";
}

TEST_F(FadeTest, InstantFadesAndChainedPingPong) {
    // A duration of zero finishes inside the call: the alpha is set and the callback has run
    // before FadeTo returns.
    fade->FadeTo(0.8f, 0, false, [&] { ++calls; });
    EXPECT_FLOAT_EQ(fade->Alpha(), 0.8f);
    EXPECT_EQ(calls, 1);
    fade->FadeTo(2, 0);  // alpha is clamped to 0..1
    EXPECT_FLOAT_EQ(fade->Alpha(), 1);

    // To black and back: the completion starts the next fade.
    fade->SetAlpha(0);
    calls = 0;
    fade->FadeTo(1, 0.25f, false, [&] {
        ++calls;
        // Starts a fade from within the completion of another, so the finished fade must not
        // overwrite the new one after its callback returns.
        fade->FadeTo(0, 0.25f, false, [&] { ++calls; });
    });
    Frames(16);
    EXPECT_EQ(calls, 1);
    // Each fade takes 15 frames, so at frame 16 the way back has had about one step of 1/15,
    // leaving the alpha near 0.93.
    EXPECT_GT(fade->Alpha(), 0.9f);
    Frames(16);
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(fade->Alpha(), 0);
    EXPECT_FALSE(fade->Visible());
}

}  // namespace
