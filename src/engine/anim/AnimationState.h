#pragma once
// Plays animations of one skeleton on layered tracks. Track 0 carries the whole body; higher
// tracks are laid over the lower ones in order (the game uses 1 for actions, 2 for the aim pose,
// 3 for looking down). Each track has a current entry, a queue of entries that follow it, and
// the entries it is still fading out from.
//
// Timing (see TimeCrossing.h): an entry's events fire once each time its animation time passes
// them, including across big steps and loop wraps; a looping entry completes at every loop end;
// a play-once entry completes once and then holds its last frame and stays current until it is
// replaced. Nothing fires while time does not move.
//
// Callbacks: start (an entry becomes current), event, complete, end (it is replaced and faded
// out, or cleared). They run after the state's own bookkeeping, in the order they happened,
// first on the entry, then on the listeners; a callback may set or add animations.
#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Object.h"

namespace engine {

struct AnimationStateListener {
    std::function<void(TrackEntry&)> start, complete, end;
    std::function<void(TrackEntry&, const EventData&)> event;
};

class AnimationState {
public:
    static constexpr int kTrackCount = 4;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Plays at once, replacing the track's current entry (faded out over the new entry's
    // mixDuration, `defaultMix` unless changed) and dropping its queue. Null (logged) for an
    // unknown animation or track; the track is then unchanged.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // Queues after the last entry of the track: it starts `delay` seconds after that entry
    // completes (the end of the loop in progress for a looping one; a negative delay starts it
    // earlier). On an empty track it starts after `delay` seconds.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    // Fades the track out to the pose of the tracks below (the setup pose for track 0).
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    TrackEntry* AddEmptyAnimation(int track, float mixDuration, float delay);
    // The current entry, or null. A finished play-once entry stays current.
    TrackEntry* GetCurrent(int track) const;
    // Ends the track's entries at once (their End callbacks run); the pose falls back.
    void ClearTrack(int track);
    void ClearTracks();

    // Advances every track by `dt` seconds (times timeScale) and runs the callbacks.
    void Update(float dt);
    // Writes the tracks' pose over the skeleton's setup pose.
    void Apply(Skeleton& skeleton) const;

    float timeScale = 1;
    float defaultMix = 0;

    // Listeners with an owner are skipped and dropped once the owner is destroyed.
    int AddListener(AnimationStateListener listener, const Object* owner = nullptr);
    void RemoveListener(int id);

    const SkeletonData* data() const { return data_.get(); }

private:
    enum class Note { Start, Event, Complete, End };
    struct Pending {
        Note note;
        std::shared_ptr<TrackEntry> entry;
        const EventData* event;
    };
    struct ListenerSlot {
        int id;
        AnimationStateListener listener;
        LifeRef owner;
        bool hasOwner;
    };

    bool ValidTrack(int track) const;
    const Animation* Find(std::string_view name) const;
    std::shared_ptr<TrackEntry> NewEntry(int track, const Animation* anim, bool loop);
    TrackEntry* Set(int track, std::shared_ptr<TrackEntry> entry);
    TrackEntry* Add(int track, std::shared_ptr<TrackEntry> entry, float delay);
    void Advance(TrackEntry& e, double dt, bool events, bool handOver = false);
    void UpdateMixing(TrackEntry& to, double dt);
    void EndEntry(TrackEntry* e);       // with everything it fades out from
    void DropQueue(TrackEntry* first);  // queued entries that never started
    double StartPoint(const TrackEntry& next) const;
    void Queue(Note note, TrackEntry* e, const EventData* ev = nullptr);
    void Drain();
    void Dispose(TrackEntry* e);
    // Writes into `out` the pose of `e` (with what it fades out from) over `base`; the poses it
    // fades from go in the scratch poses from `depth` on.
    void EntryPose(SkeletonPose& out, const TrackEntry& e, const SkeletonPose& base, const SkeletonPose& setup,
                   size_t depth) const;
    // A pose kept between frames for working out the next, so posing allocates nothing.
    SkeletonPose& Scratch(size_t i) const;

    std::shared_ptr<const SkeletonData> data_;
    std::array<TrackEntry*, kTrackCount> tracks_{};
    std::vector<std::shared_ptr<TrackEntry>> live_;
    std::vector<std::shared_ptr<TrackEntry>> graveyard_;  // ended this frame; freed next Update
    std::vector<Pending> pending_;
    bool draining_ = false;
    std::vector<ListenerSlot> listeners_;
    int nextListener_ = 1;
    mutable std::vector<std::unique_ptr<SkeletonPose>> scratch_;
};

}  // namespace engine
