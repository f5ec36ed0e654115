#pragma once
// One animation played on one track of an AnimationState.
//
// Lifetime: the state owns its entries. A TrackEntry* stays valid until the end of the frame in
// which the entry's End callback ran (the state drops ended entries at its next Update). To keep
// hold of an entry across frames, keep `Ref()` and test it.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace engine {

class TrackEntry;
using TrackEntryRef = std::weak_ptr<TrackEntry>;

class TrackEntry : public std::enable_shared_from_this<TrackEntry> {
public:
    using Callback = std::function<void(TrackEntry&)>;
    using EventCallback = std::function<void(TrackEntry&, const EventData&)>;

    const Animation& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }
    bool IsEmptyAnimation() const { return animation_ == &Animation::Empty(); }
    int trackIndex() const { return track_; }
    float duration() const { return animation_->duration; }

    // Settings; they may be changed while the entry plays.
    bool loop = false;
    float timeScale = 1;            // speed of this entry; 0 holds it (nothing fires)
    float alpha = 1;                // weight over the tracks below
    float mixDuration = 0;          // seconds to fade from the entry it replaces
    float attachmentThreshold = 0;  // while being mixed out, its attachments show below this mix
    float eventThreshold = 0;       // while being mixed out, its events fire below this mix

    // Before it starts: seconds left of its delay (an entry added to an empty track), or the
    // seconds after the previous entry's completion at which it will start (a queued entry).
    float delay() const { return static_cast<float>(delay_); }
    // Seconds played, scaled by timeScale; it keeps counting after a play-once completes.
    float trackTime() const { return static_cast<float>(trackTime_); }
    // Where in the animation it is: wraps when looping, holds at the end otherwise.
    float AnimationTime() const;
    // A play-once entry has reached its end (it holds its last frame until replaced).
    bool IsComplete() const { return !loop && trackTime_ >= animation_->duration && started_; }
    float mixTime() const { return static_cast<float>(mixTime_); }
    // Mix progress 0..1 toward this entry (1 when there is nothing to mix from).
    float MixAlpha() const;
    TrackEntry* mixingFrom() const { return mixingFrom_; }
    TrackEntry* next() const { return next_; }
    bool HasEnded() const { return ended_; }

    // Per-entry callbacks; they run before the state's listeners.
    Callback onStart, onComplete, onEnd;
    EventCallback onEvent;

    TrackEntryRef Ref() { return weak_from_this(); }

private:
    friend class AnimationState;
    const Animation* animation_ = &Animation::Empty();
    int track_ = 0;
    double delay_ = 0;
    double trackTime_ = 0;
    double mixTime_ = 0;
    double queuedAt_ = 0;   // previous entry's track time when this one was queued behind it
    bool started_ = false;  // its time has moved at least once
    bool ended_ = false;
    TrackEntry* mixingFrom_ = nullptr;
    TrackEntry* next_ = nullptr;
    TrackEntry* previous_ = nullptr;  // the entry it is queued behind
};

}  // namespace engine
