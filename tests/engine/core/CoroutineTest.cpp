// Timed sequences: waits under time scales, nesting, cancellation, delayed calls.
#include <vector>

#include "TestWorld.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace {

// Runs coroutines and named delayed calls on a component of a live object, steps frames by hand
// and checks on which frame each one goes on, or that it never does. StartCoroutine runs a body up
// to its first wait; the rest happens inside Frames. Results come back through pointers to the
// test's locals, which must outlive the sequence. Coroutines::Count() tells whether a stopped
// sequence is really gone from the engine's list and not just silent.
class Host : public engine::Component {};

engine::Coroutine WaitThenMark(double seconds, int64_t* frameDone) {
    co_await engine::Wait(seconds);
    *frameDone = engine::Time::frameCount();
}

class CoroutineTest : public EngineTest {};

// One second of scaled time at 60 fps takes 60 frames at scale 1, 300 at 0.2, never at 0.
TEST_F(CoroutineTest, ScaledWaitFollowsTimeScale) {
    struct Case {
        float scale;
        int64_t expectedFrame;  // -1: never within the frames stepped
    };
    for (Case c : {Case{1.0f, 60}, Case{0.2f, 300}, Case{0.0f, -1}}) {
        // The recorded frame number is absolute, so each case needs a sandbox that counts from 0
        // again; carried over, the second case would finish near 700 instead of 300.
        engine::test::EngineSandbox::Open();
        auto* host = Make("host")->AddComponent<Host>();
        engine::Time::SetTimeScale(c.scale);
        int64_t done = -1;
        host->StartCoroutine(WaitThenMark(1.0, &done));
        // Past the slowest case that ends: at scale 0.2 a frame adds 0.2/60 s, so one second takes
        // 300 frames. After 400, only the frozen clock can leave -1.
        Frames(400);
        if (c.expectedFrame < 0) {
            EXPECT_EQ(done, -1) << "scale " << c.scale;
        } else {
            // One frame of slack, because sixty added steps of 1/60 may round to just under the
            // full second.
            EXPECT_NEAR(static_cast<double>(done), static_cast<double>(c.expectedFrame), 1) << "scale " << c.scale;
        }
    }
}

TEST_F(CoroutineTest, RealtimeWaitIgnoresPause) {
    auto* host = Make("host")->AddComponent<Host>();
    engine::Time::SetTimeScale(0);
    bool done = false;
    // The pointer is a parameter, not a capture: parameters are copied into the coroutine's own
    // frame, while captures would die with this temporary lambda at the end of the statement.
    host->StartCoroutine([](bool* d) -> engine::Coroutine {
        co_await engine::WaitRealtime(0.5);
        *d = true;
    }(&done));
    // Half a second is 30 frames. Checking after 29 and after 31 leaves the exact frame open to
    // rounding.
    Frames(29);
    EXPECT_FALSE(done);
    Frames(2);
    EXPECT_TRUE(done);
}

TEST_F(CoroutineTest, FrameWaitsAndNesting) {
    auto* host = Make("host")->AddComponent<Host>();
    std::vector<std::string> trace;
    auto inner = [](std::vector<std::string>* t) -> engine::Coroutine {
        t->push_back("inner " + std::to_string(engine::Time::frameCount()));
        co_await engine::NextFrame();
        t->push_back("inner " + std::to_string(engine::Time::frameCount()));
    };
    auto outer = [&inner](std::vector<std::string>* t) -> engine::Coroutine {
        t->push_back("outer " + std::to_string(engine::Time::frameCount()));
        co_await inner(t);
        t->push_back("outer " + std::to_string(engine::Time::frameCount()));
        co_await engine::EndOfFrame();
        t->push_back("end " + std::to_string(engine::Time::frameCount()));
    };
    host->StartCoroutine(outer(&trace));  // runs at once up to its first wait (frame 0)
    EXPECT_EQ(trace, (std::vector<std::string>{"outer 0", "inner 0"}));
    // All in one frame: the inner sequence resumes and ends, the outer one goes on at once, and
    // its end-of-frame wait still finishes in the same frame. Nesting costs no extra frame.
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer 0", "inner 0", "inner 1", "outer 1", "end 1"}));
}

TEST_F(CoroutineTest, DeactivationAndDestructionStopSequencesButDisablingDoesNot) {
    auto* obj = Make("host");
    auto* host = obj->AddComponent<Host>();
    int ticks = 0;
    // It never ends by itself, so a count of 0 further down can only mean that it was stopped.
    auto counter = [](int* n) -> engine::Coroutine {
        for (;;) {
            co_await engine::NextFrame();
            ++*n;
        }
    };
    host->StartCoroutine(counter(&ticks));
    Frames(3);
    EXPECT_EQ(ticks, 3);
    host->SetEnabled(false);  // a stunned unit's sequences go on
    Frames(2);
    EXPECT_EQ(ticks, 5);
    obj->SetActive(false);
    Frames(2);
    EXPECT_EQ(ticks, 5);
    obj->SetActive(true);
    Frames(2);
    EXPECT_EQ(ticks, 5) << "a stopped sequence does not come back on reactivation";
    EXPECT_EQ(engine::Coroutines::Count(), 0u);

    host->StartCoroutine(counter(&ticks));
    auto* parent = Make("parent");
    obj->SetParent(parent);
    parent->SetActive(false);  // deactivating a parent stops the child's sequences too
    EXPECT_EQ(engine::Coroutines::Count(), 0u);
    parent->SetActive(true);
    host->StartCoroutine(counter(&ticks));
    // Destroy is deferred, so a frame has to pass before the count is read.
    engine::Destroy(obj);
    Frames(1);
    EXPECT_EQ(engine::Coroutines::Count(), 0u);
}

TEST_F(CoroutineTest, StartOnInactiveObjectIsRefused) {
    auto* obj = Make("host");
    auto* host = obj->AddComponent<Host>();
    obj->SetActive(false);
    engine::LogCapture capture;
    int64_t done = -1;
    // A refused start returns 0 in place of an id.
    EXPECT_EQ(host->StartCoroutine(WaitThenMark(0.1, &done)), 0u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "inactive"));
}

TEST_F(CoroutineTest, SequenceThatDeactivatesItsOwnerEndsSafely) {
    auto* obj = Make("host");
    auto* host = obj->AddComponent<Host>();
    bool after = false;
    host->StartCoroutine([](engine::GameObject* g, bool* a) -> engine::Coroutine {
        co_await engine::NextFrame();
        g->SetActive(false);  // stops this very sequence while it runs
        // SetActive returns normally, so the body runs on to this wait and is never resumed from
        // it.
        co_await engine::NextFrame();
        *a = true;
    }(obj, &after));
    Frames(3);
    EXPECT_FALSE(after);
    EXPECT_EQ(engine::Coroutines::Count(), 0u);
}

TEST_F(CoroutineTest, NamedDelayedCallsCancel) {
    auto* host = Make("host")->AddComponent<Host>();
    int fired = 0;
    host->Invoke("Ready", 0.5, [&] { ++fired; });
    // A second call under a pending name is added, not swapped in, and one cancel removes both.
    // The weights tell them apart: 10 is "Other" alone, 11 or 12 would mean a "Ready" call
    // survived.
    host->Invoke("Ready", 0.5, [&] { ++fired; });
    host->Invoke("Other", 0.25, [&] { fired += 10; });
    EXPECT_TRUE(host->IsInvoking("Ready"));
    host->CancelInvoke("Ready");
    EXPECT_FALSE(host->IsInvoking("Ready"));
    Frames(40);
    EXPECT_EQ(fired, 10);
}

TEST_F(CoroutineTest, FailingSequenceIsLoggedAndDropped) {
    auto* host = Make("host")->AddComponent<Host>();
    engine::LogCapture capture;
    host->StartCoroutine(
        []() -> engine::Coroutine {
            // The wait moves the throw out of StartCoroutine and into a frame step, where the
            // engine has to catch it and log it under the name given below.
            co_await engine::NextFrame();
            throw std::runtime_error("boom");
        }(),
        "Exploder");
    Frames(2);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Exploder"));
    EXPECT_TRUE(capture.Contains("boom"));
    EXPECT_EQ(engine::Coroutines::Count(), 0u);
}

}  // namespace
