/*
 * Plays the small test skeleton through an AnimationState with chosen time steps, then compares
 * the logged callbacks, the current entries and the applied pose with exact expectations. Update
 * moves time and fires callbacks; the pose changes only when Apply writes it to a skeleton, so
 * pose checks call Apply after each run. Steps are mostly quarters of a second, which floats add
 * up without error, so an event or a completion falls on a known frame.
 */
#include <gtest/gtest.h>

#include "AnimTestSkeleton.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

using engine::AnimationState;
using engine::TrackEntry;
using Log = std::vector<std::string>;

namespace {

// The state is built from data, so data has to be declared before it. The recorder listens from
// SetUp on, which is why the logs include the start callback at frame 0.
struct StateFixture : ::testing::Test {
    std::shared_ptr<engine::SkeletonData> data = animtest::TestData();
    AnimationState state{data};
    animtest::Recorder rec;
    void SetUp() override {
        ASSERT_TRUE(data);
        rec.Listen(state);
    }
};

}  // namespace

// Events at 0, exactly on a frame boundary and at the very end each fire once, in the frame
// whose step reaches them; the completion comes after the event at the end.
TEST_F(StateFixture, PlayOnceEventsFireOnceOnTheFrameThatReachesThem) {
    state.SetAnimation(0, "once", false);
    // Eight steps make 2 seconds, twice the length of the animation, so frames 5 to 8 show that
    // nothing fires again after completion.
    rec.Run(state, 8, 0.25f);
    EXPECT_EQ(rec.log,
              (Log{"0 start:once", "1 event:once:e0", "2 event:once:mid", "4 event:once:end", "4 complete:once"}));
}

TEST_F(StateFixture, BigStepCrossesEveryEventOnceInOrder) {
    state.SetAnimation(0, "once", false);
    rec.Run(state, 1, 5.0f);
    // A second large step must add nothing to a play-once that has already completed.
    rec.Run(state, 1, 5.0f);
    EXPECT_EQ(rec.log,
              (Log{"0 start:once", "1 event:once:e0", "1 event:once:mid", "1 event:once:end", "1 complete:once"}));
}

TEST_F(StateFixture, LoopCompletesAtEachWrapBeforeTheNextLoopsStartEvent) {
    state.SetAnimation(0, "loop", true);
    // The steps reach 0.4, 0.8, 1.2, 1.6 and 2.0: the middle event falls in frames 2 and 4, the
    // wraps in frames 3 and 5.
    rec.Run(state, 5, 0.4f);  // up to 2.0
    EXPECT_EQ(rec.log, (Log{"0 start:loop", "1 event:loop:e0", "2 event:loop:mid", "3 complete:loop", "3 event:loop:e0",
                            "4 event:loop:mid", "5 complete:loop", "5 event:loop:e0"}));
}

TEST_F(StateFixture, LoopAcrossSeveralWrapsInOneStep) {
    state.SetAnimation(0, "loop", true);
    // A step of 3.5 wraps three times and ends exactly on the fourth middle event, which still
    // fires.
    rec.Run(state, 1, 3.5f);
    EXPECT_EQ(rec.log, (Log{"0 start:loop", "1 event:loop:e0", "1 event:loop:mid", "1 complete:loop", "1 event:loop:e0",
                            "1 event:loop:mid", "1 complete:loop", "1 event:loop:e0", "1 event:loop:mid",
                            "1 complete:loop", "1 event:loop:e0", "1 event:loop:mid"}));
}

// With the entry's or the state's scale the "mid" event at 0.5 s comes sooner or later; at 0
// nothing fires at all, not even the event at time 0.
TEST_F(StateFixture, TimeScalesMoveEventsAndZeroHoldsEverything) {
    struct Case {
        float entryScale, stateScale;
        int midFrame;  // -1: never within 20 frames
    } cases[] = {{1, 1, 4}, {2, 1, 2}, {0.5f, 1, 8}, {1, 2, 2}, {2, 0.5f, 4}, {0, 1, -1}, {1, 0, -1}};
    // The two scales multiply: a frame of 0.125 at entry scale 2 and state scale 0.5 advances
    // 0.125, so 0.5 is reached in frame 4; at scale 2 alone it takes 2 frames.
    for (const Case& c : cases) {
        AnimationState s(data);
        animtest::Recorder r;
        r.Listen(s);
        s.timeScale = c.stateScale;
        // The start callback has fired by the time the scale is set, so even an entry held at 0
        // has that one line in its log.
        s.SetAnimation(0, "once", false)->timeScale = c.entryScale;
        int found = -1;
        for (int f = 1; f <= 20 && found < 0; ++f) {
            r.Run(s, 1, 0.125f);
            for (const auto& line : r.log)
                if (line == std::to_string(f) + " event:once:mid") found = f;
        }
        EXPECT_EQ(found, c.midFrame) << "entry " << c.entryScale << " state " << c.stateScale;
        if (c.midFrame < 0) {
            EXPECT_EQ(r.log, Log{"0 start:once"});
        }
    }
}

TEST_F(StateFixture, FinishedPlayOnceStaysCurrentAndHoldsItsLastFrame) {
    engine::Skeleton skeleton(data);
    TrackEntry* e = state.SetAnimation(0, "once", false);
    // Runs to 1.5 seconds, half a second past the end; the animation time must stay at 1.0 and the
    // arm at its last key of 90 degrees.
    rec.Run(state, 6, 0.25f);
    ASSERT_EQ(state.GetCurrent(0), e);
    EXPECT_TRUE(e->IsComplete());
    EXPECT_FLOAT_EQ(e->AnimationTime(), 1.0f);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.pose().bones[1].rotation, 90.0f);
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "4 complete:once"), 1);
}

// A queued entry starts when the play-once before it completes, plus its delay, and starts its
// own time from the overflow of that step.
TEST_F(StateFixture, AddedEntryStartsAtCompletionPlusDelay) {
    state.SetAnimation(0, "once", false);
    TrackEntry* next = state.AddAnimation(0, "short", false, 0.5f);
    // Completion at 1.0 plus the delay of 0.5 gives 1.5, which is frame 6. The "short" entry then
    // needs one more step to reach its event at 0.25.
    rec.Run(state, 7, 0.25f);
    // In a handover the new entry's start is logged before the old entry's end.
    EXPECT_EQ(rec.log,
              (Log{"0 start:once", "1 event:once:e0", "2 event:once:mid", "4 event:once:end", "4 complete:once",
                   "6 start:short", "6 end:once", "7 event:short:hit", "7 complete:short"}));
    EXPECT_EQ(state.GetCurrent(0), next);
    EXPECT_FLOAT_EQ(next->trackTime(), 0.25f);
}

TEST_F(StateFixture, AddedEntryWithoutDelayTakesTheRestOfTheCompletingStep) {
    state.SetAnimation(0, "once", false);
    TrackEntry* next = state.AddAnimation(0, "loop", true, 0);
    // The first animation uses 1.0 of the 1.2 step and the queued one gets the remaining 0.2,
    // enough to fire its event at time 0 in the same frame.
    rec.Run(state, 1, 1.2f);
    EXPECT_EQ(state.GetCurrent(0), next);
    EXPECT_NEAR(next->trackTime(), 0.2f, 1e-5);
    EXPECT_EQ(rec.log.back(), "1 end:once");
    EXPECT_NE(std::find(rec.log.begin(), rec.log.end(), "1 event:loop:e0"), rec.log.end());
}

TEST_F(StateFixture, AddedAfterLoopStartsAtTheEndOfTheLoopInProgress) {
    state.SetAnimation(0, "loop", true);
    rec.Run(state, 3, 0.5f);  // 1.5 s: the second loop is half done
    // After a loop, a delay of 0 means the end of the pass in progress: the switch comes at 2.0,
    // not at 1.5 where the entry is added.
    state.AddAnimation(0, "short", false, 0);
    rec.Run(state, 1, 0.25f);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "loop");
    rec.Run(state, 1, 0.25f);  // reaches 2.0
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "short");
    // The new loop's start event does not fire for an entry that is handing over.
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "5 event:loop:e0"), 0);
}

TEST_F(StateFixture, AddToEmptyTrackWaitsForItsDelay) {
    state.AddAnimation(1, "short", false, 0.5f);
    rec.Run(state, 2, 0.25f);
    // Two steps use up exactly the delay of 0.5, so the entry is current but its own time is still
    // 0.
    EXPECT_FLOAT_EQ(state.GetCurrent(1)->trackTime(), 0);
    rec.Run(state, 1, 0.25f);
    EXPECT_FLOAT_EQ(state.GetCurrent(1)->trackTime(), 0.25f);
    EXPECT_EQ(rec.log.back(), "3 complete:short");
}

// Emptying a track fades its pose back to what lies below over the mix, then ends the entry.
TEST_F(StateFixture, EmptyAnimationMixesBackToTheTracksBelow) {
    engine::Skeleton skeleton(data);
    state.SetAnimation(0, "slide", false);  // track 0 moves the arm, never rotates it
    state.SetAnimation(1, "raise", false);  // track 1 rotates it to 90 and shows the gun
    rec.Run(state, 1, 0.25f);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.pose().bones[1].rotation, 90);
    EXPECT_NEAR(skeleton.pose().bones[1].x, 1.5f, 1e-5);  // layered: track 0's slide still shows
    ASSERT_NE(skeleton.SlotAttachment(1), nullptr);

    TrackEntry* empty = state.SetEmptyAnimation(1, 0.5f);
    empty->attachmentThreshold = 0;
    // The outgoing entry decides how long its attachment stays during the fade, so its threshold
    // is raised here while the empty entry's is 0.
    state.GetCurrent(1)->mixingFrom()->attachmentThreshold = 0.6f;
    rec.Run(state, 1, 0.25f);
    state.Apply(skeleton);
    // Half of the 0.5 mix has passed, so half of the 90 degrees is left.
    EXPECT_NEAR(skeleton.pose().bones[1].rotation, 45, 1e-3);
    EXPECT_NE(skeleton.SlotAttachment(1), nullptr);  // mix 0.5 is under the threshold 0.6
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "2 end:raise"), 0);

    rec.Run(state, 1, 0.25f);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.pose().bones[1].rotation, 0, 1e-3);
    // The mix is complete and the slot falls back to its setup state, which has no attachment.
    EXPECT_EQ(skeleton.SlotAttachment(1), nullptr);
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "3 end:raise"), 1);
    EXPECT_TRUE(state.GetCurrent(1)->IsEmptyAnimation());
}

TEST_F(StateFixture, QueuedEmptyAnimationFadesOutAfterAPlayOnce) {
    engine::Skeleton skeleton(data);
    state.SetAnimation(1, "raise", false);
    // The arguments are the mix time and then the delay after the completion of "raise".
    state.AddEmptyAnimation(1, 0.5f, 0.25f);
    rec.Run(state, 5, 0.25f);  // raise completes at 1.0, the fade starts at 1.25
    state.Apply(skeleton);
    // The fade starts exactly at this frame with a mix of 0, so the full rotation still shows.
    EXPECT_NEAR(skeleton.pose().bones[1].rotation, 90, 1e-3);
    rec.Run(state, 1, 0.25f);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.pose().bones[1].rotation, 45, 1e-3);
    rec.Run(state, 1, 0.25f);
    EXPECT_EQ(rec.log.back(), "7 end:raise");
}

TEST_F(StateFixture, ReplacingWithoutMixEndsTheOldEntryOnTheNextStep) {
    state.SetAnimation(0, "once", false);
    rec.Run(state, 1, 0.25f);
    state.SetAnimation(0, "loop", true);
    rec.Run(state, 1, 0.25f);
    // The new entry starts inside SetAnimation, still in frame 1, while the old one gets its end
    // callback only during the next update.
    EXPECT_EQ(rec.log, (Log{"0 start:once", "1 event:once:e0", "1 start:loop", "2 event:loop:e0", "2 end:once"}));
}

TEST_F(StateFixture, CallbacksMayPlayAnimationsAndEntriesRunBeforeListeners) {
    std::vector<std::string> order;
    TrackEntry* e = state.SetAnimation(0, "short", false);
    e->onComplete = [&](TrackEntry&) {
        order.push_back("entry");
        // Replaces the entry while its completion is still being reported; the listener added
        // below must hear of that completion all the same.
        state.SetAnimation(0, "loop", true);
    };
    state.AddListener({.complete = [&](TrackEntry&) { order.push_back("listener"); }});
    rec.Run(state, 1, 0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"entry", "listener"}));
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "loop");
    // The new start is logged after the recorder's line for the completion, so callbacks caused
    // inside a callback wait until the current one has reached its listeners.
    EXPECT_EQ(rec.log.back(), "1 start:loop");
}

TEST_F(StateFixture, EntryRefExpiresOnceTheEntryHasEnded) {
    TrackEntry* e = state.SetAnimation(0, "once", false);
    engine::TrackEntryRef ref = e->Ref();
    rec.Run(state, 1, 0.25f);
    state.ClearTrack(0);
    EXPECT_TRUE(e->HasEnded());  // still readable during this frame
    EXPECT_EQ(rec.log.back(), "1 end:once");
    // This update releases the ended entry; from here on the raw pointer must not be used, and
    // only the reference can tell that it is gone.
    state.Update(0.25f);
    EXPECT_TRUE(ref.expired());
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

TEST_F(StateFixture, OwnedListenerStopsWithItsOwner) {
    AnimationState s(data);
    int calls = 0;
    auto owner = std::make_unique<engine::Object>();
    s.AddListener({.start = [&](TrackEntry&) { ++calls; }}, owner.get());
    s.SetAnimation(0, "once", false);
    // Destroying the owner is enough to silence the listener; the second start leaves the count at
    // 1.
    owner.reset();
    s.SetAnimation(0, "loop", true);
    EXPECT_EQ(calls, 1);
}

TEST_F(StateFixture, UnknownAnimationOrTrackIsRefusedAndLogged) {
    engine::LogCapture capture;
    EXPECT_EQ(state.SetAnimation(0, "nope", true), nullptr);
    // The skeleton has an animation "once", so this call is refused for its track number.
    EXPECT_EQ(state.AddAnimation(7, "once", true, 0), nullptr);
    EXPECT_TRUE(capture.Contains("Animation not found: nope (test_skeleton)"));
    // Both calls return null, yet together they log a single error.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}
