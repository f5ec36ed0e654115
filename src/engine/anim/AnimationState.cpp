/*
 * Plays animations on a skeleton's tracks and blends them into one pose. The setters build entries
 * owned by live_ and link them by raw pointer as current, queued or fading. Update moves their
 * times, hands over to queued entries and ends finished fades, while Apply works out the pose from
 * those times without changing them. What happens is noted in pending_, and Drain delivers the
 * notes once the links are consistent, so callbacks can call back in. Ended entries stay in
 * graveyard_ until the next Update.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/TimeCrossing.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Turns the short way round by bringing the difference into -180 to 180 before scaling it. From
// 350 to 10, fmod(200, 360) - 180 gives 20, so halfway is 360; the result is not wrapped back.
float LerpAngle(float a, float b, float t) {
    float diff = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
    return a + diff * t;
}

Color LerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Blends in place: t = 1 keeps `into` and t = 0 gives `from`. Both must be poses of the same
// skeleton, as one index serves both.
void LerpBones(SkeletonPose& into, const SkeletonPose& from, float t) {
    for (size_t i = 0; i < into.bones.size(); ++i) {
        const BonePose& f = from.bones[i];
        BonePose& p = into.bones[i];
        p.x = f.x + (p.x - f.x) * t;
        p.y = f.y + (p.y - f.y) * t;
        p.rotation = LerpAngle(f.rotation, p.rotation, t);
        p.scaleX = f.scaleX + (p.scaleX - f.scaleX) * t;
        p.scaleY = f.scaleY + (p.scaleY - f.scaleY) * t;
    }
}

}  // namespace

// trackTime_ keeps growing past the duration, and only this reading wraps or holds it. With a
// duration of 2 and a track time of 5, a looping entry is at 1 and a play-once entry at 2.
float TrackEntry::AnimationTime() const {
    double d = animation_->duration;
    if (d <= 0) return 0;
    if (loop) return static_cast<float>(std::fmod(trackTime_, d));
    return static_cast<float>(std::min(trackTime_, d));
}

float TrackEntry::MixAlpha() const {
    if (mixingFrom_ == nullptr || mixDuration <= 0) return 1;
    return std::clamp(static_cast<float>(mixTime_ / mixDuration), 0.0f, 1.0f);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::~AnimationState() = default;

bool AnimationState::ValidTrack(int track) const {
    if (track >= 0 && track < kTrackCount) return true;
    Log::Error("Animation track " + std::to_string(track) + " is out of range 0.." + std::to_string(kTrackCount - 1));
    return false;
}

const Animation* AnimationState::Find(std::string_view name) const {
    const Animation* a = data_ ? data_->FindAnimation(name) : nullptr;
    if (a == nullptr)
        Log::Warning("Animation not found: " + std::string(name) + " (" + (data_ ? data_->path : "no skeleton") + ")");
    return a;
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const Animation* anim, bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->animation_ = anim;
    e->track_ = track;
    e->loop = loop;
    e->mixDuration = defaultMix;
    live_.push_back(e);
    return e;
}

// Drain delivers Start before this returns, so an onStart put on the returned entry misses it.
// Inside a callback the nested drain does nothing, and the outer one delivers Start later.
TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (!ValidTrack(track)) return nullptr;
    const Animation* a = Find(name);
    if (a == nullptr) return nullptr;
    TrackEntry* e = Set(track, NewEntry(track, a, loop));
    Drain();
    return e;
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (!ValidTrack(track)) return nullptr;
    auto entry = NewEntry(track, &Animation::Empty(), false);
    entry->mixDuration = mixDuration;
    TrackEntry* e = Set(track, std::move(entry));
    Drain();
    return e;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (!ValidTrack(track)) return nullptr;
    const Animation* a = Find(name);
    if (a == nullptr) return nullptr;
    TrackEntry* e = Add(track, NewEntry(track, a, loop), delay);
    Drain();
    return e;
}

TrackEntry* AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    if (!ValidTrack(track)) return nullptr;
    auto entry = NewEntry(track, &Animation::Empty(), false);
    entry->mixDuration = mixDuration;
    TrackEntry* e = Add(track, std::move(entry), delay);
    Drain();
    return e;
}

TrackEntry* AnimationState::Set(int track, std::shared_ptr<TrackEntry> entry) {
    TrackEntry* cur = tracks_[track];
    if (cur != nullptr) {
        DropQueue(cur->next_);
        cur->next_ = nullptr;
        if (cur->started_) {
            entry->mixingFrom_ = cur;
        } else {
            // Never shown: it ends now and the new entry fades from what was on screen.
            entry->mixingFrom_ = cur->mixingFrom_;
            // Cut first, since EndEntry would otherwise follow this link and end the entry that
            // the new one now fades from.
            cur->mixingFrom_ = nullptr;
            EndEntry(cur);
        }
    }
    tracks_[track] = entry.get();
    Queue(Note::Start, entry.get());
    return entry.get();
}

// On an empty track the entry becomes current and its Start is queued right away; the delay holds
// back only its time and its pose. Behind another entry, the delay is stored as given for
// StartPoint to apply.
TrackEntry* AnimationState::Add(int track, std::shared_ptr<TrackEntry> entry, float delay) {
    TrackEntry* cur = tracks_[track];
    if (cur == nullptr) {
        entry->delay_ = std::max(0.0f, delay);
        tracks_[track] = entry.get();
        Queue(Note::Start, entry.get());
        return entry.get();
    }
    TrackEntry* last = cur;
    while (last->next_ != nullptr) last = last->next_;
    last->next_ = entry.get();
    entry->previous_ = last;
    entry->delay_ = delay;
    entry->queuedAt_ = last == cur ? cur->trackTime_ : 0;
    return entry.get();
}

// The result is in the previous entry's track time. For a looping one of duration 2, queued at
// 3.5, the loop in progress ends at 4, and a delay of -0.3 makes that 3.7. A play-once entry
// already holding at 5 gives 5. The last max stops a negative delay from reaching back before the
// moment of queuing.
double AnimationState::StartPoint(const TrackEntry& next) const {
    const TrackEntry& prev = *next.previous_;
    double d = prev.animation_->duration;
    double at = next.queuedAt_;
    double end;
    if (d <= 0)
        end = at;
    else if (prev.loop)
        end = (std::floor(at / d) + 1) * d;
    else
        end = std::max(d, at);
    return std::max(end + next.delay_, at);
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= kTrackCount) return nullptr;
    return tracks_[track];
}

void AnimationState::ClearTrack(int track) {
    if (!ValidTrack(track)) return;
    TrackEntry* cur = tracks_[track];
    if (cur == nullptr) return;
    tracks_[track] = nullptr;
    DropQueue(cur->next_);
    cur->next_ = nullptr;
    EndEntry(cur);
    Drain();
}

void AnimationState::ClearTracks() {
    for (int t = 0; t < kTrackCount; ++t) ClearTrack(t);
}

void AnimationState::Update(float delta) {
    graveyard_.clear();
    const double dt = static_cast<double>(delta) * timeScale;
    for (int t = 0; t < kTrackCount; ++t) {
        TrackEntry* cur = tracks_[t];
        if (cur == nullptr) continue;
        double real = dt;
        // Only what is left of the step after the delay is played: with 0.1 to wait and a step of
        // 0.25, the entry moves by 0.15 times its own scale.
        if (cur->delay_ > 0) {
            if (real <= 0) continue;
            cur->delay_ -= real;
            if (cur->delay_ > 0) continue;
            real = -cur->delay_;
            cur->delay_ = 0;
        }
        // Spend the step on the current entry, handing over to queued entries as they fall due.
        for (int guard = 0; guard < 64; ++guard) {
            double d = real * cur->timeScale;
            TrackEntry* next = cur->next_;
            if (next != nullptr && d > 0) {
                // `start`, `used` and trackTime_ are in the current entry's time, while `real` is
                // in the state's. Dividing by timeScale converts back, and d > 0 guarantees that
                // it is not zero.
                double start = StartPoint(*next);
                if (cur->trackTime_ + d >= start) {
                    double used = std::max(0.0, start - cur->trackTime_);
                    Advance(*cur, used, true, true);
                    real = std::max(0.0, real - used / cur->timeScale);
                    cur->next_ = nullptr;
                    next->previous_ = nullptr;
                    next->delay_ = 0;
                    next->mixingFrom_ = cur;
                    // With a step of 0.25 and 0.15 left, mixTime_ becomes -0.1, and UpdateMixing
                    // brings it to 0.15 by adding the whole step.
                    next->mixTime_ = real - dt;  // the mix runs only for the part of the step after it
                    tracks_[t] = next;
                    Queue(Note::Start, next);
                    cur = next;
                    continue;
                }
            }
            Advance(*cur, d, true);
            break;
        }
        UpdateMixing(*cur, dt);
    }
    Drain();
}

// Zero, negative and NaN steps return early, so started_ is set only by time that really passes.
// Turning `events` off leaves out the animation's events but not Complete.
void AnimationState::Advance(TrackEntry& e, double d, bool events, bool handOver) {
    if (!(d > 0)) return;
    double from = e.trackTime_;
    bool first = !e.started_;
    e.started_ = true;
    e.trackTime_ += d;
    const Animation& a = *e.animation_;
    WalkCrossings(
        from, e.trackTime_, first, a.duration, e.loop, events ? a.events.size() : 0,
        [&](size_t i) { return static_cast<double>(a.events[i].time); },
        [&](size_t i) { Queue(Note::Event, &e, &a.events[i]); }, [&] { Queue(Note::Complete, &e); }, handOver);
}

void AnimationState::UpdateMixing(TrackEntry& to, double dt) {
    TrackEntry* from = to.mixingFrom_;
    if (from == nullptr) return;
    UpdateMixing(*from, dt);
    if (to.mixDuration <= 0) {
        to.mixingFrom_ = nullptr;
        EndEntry(from);
        return;
    }
    // `from` has already spent the part of the step before the hand-over. With dt = 0.25 and
    // mixTime_ = -0.1, it has 0.15 left to move.
    double own = to.mixTime_ < 0 ? std::max(0.0, dt + to.mixTime_) : dt;  // a hand-over this step
    Advance(*from, own * from->timeScale, to.MixAlpha() < from->eventThreshold);
    to.mixTime_ += dt;
    if (to.mixTime_ >= to.mixDuration) {
        to.mixingFrom_ = nullptr;
        EndEntry(from);
    }
}

void AnimationState::EndEntry(TrackEntry* e) {
    while (e != nullptr) {
        TrackEntry* older = e->mixingFrom_;
        e->mixingFrom_ = nullptr;
        e->ended_ = true;
        Queue(Note::End, e);
        Dispose(e);
        e = older;
    }
}

// These entries never became current, so no End is queued for them. The caller has to clear the
// link that led to `first`.
void AnimationState::DropQueue(TrackEntry* first) {
    while (first != nullptr) {
        TrackEntry* n = first->next_;
        first->next_ = nullptr;
        first->previous_ = nullptr;
        first->ended_ = true;
        Dispose(first);
        first = n;
    }
}

// Moving the owner to graveyard_ instead of dropping it keeps raw pointers valid while the step
// and its callbacks finish. An entry already moved is left alone.
void AnimationState::Dispose(TrackEntry* e) {
    auto it = std::find_if(live_.begin(), live_.end(), [&](const auto& p) { return p.get() == e; });
    if (it == live_.end()) return;
    graveyard_.push_back(std::move(*it));
    live_.erase(it);
}

void AnimationState::Queue(Note note, TrackEntry* e, const EventData* ev) {
    pending_.push_back({note, e->shared_from_this(), ev});
}

void AnimationState::Drain() {
    if (draining_) return;  // the outer drain picks up what nested calls queue
    draining_ = true;
    // Callbacks can append to pending_ and make it reallocate, so the loop goes by index, rereads
    // the size and works on a copy of the note.
    for (size_t i = 0; i < pending_.size(); ++i) {
        Pending p = pending_[i];
        TrackEntry& e = *p.entry;
        switch (p.note) {
            case Note::Start:
                if (e.onStart) e.onStart(e);
                break;
            case Note::Complete:
                if (e.onComplete) e.onComplete(e);
                break;
            case Note::End:
                if (e.onEnd) e.onEnd(e);
                break;
            case Note::Event:
                if (e.onEvent) e.onEvent(e, *p.event);
                break;
        }
        // The copy also fixes who hears this note: a listener removed by another one still gets
        // it, and one added meanwhile hears from the next note on.
        auto listeners = listeners_;  // a callback may add or remove listeners
        for (const ListenerSlot& l : listeners) {
            if (l.hasOwner && !l.owner.Alive()) continue;
            const AnimationStateListener& f = l.listener;
            switch (p.note) {
                case Note::Start:
                    if (f.start) f.start(e);
                    break;
                case Note::Complete:
                    if (f.complete) f.complete(e);
                    break;
                case Note::End:
                    if (f.end) f.end(e);
                    break;
                case Note::Event:
                    if (f.event) f.event(e, *p.event);
                    break;
            }
        }
    }
    pending_.clear();
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const ListenerSlot& l) { return l.hasOwner && !l.owner.Alive(); }),
                     listeners_.end());
    draining_ = false;
}

int AnimationState::AddListener(AnimationStateListener listener, const Object* owner) {
    int id = nextListener_++;
    listeners_.push_back({id, std::move(listener), LifeRef(owner), owner != nullptr});
    return id;
}

void AnimationState::RemoveListener(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [&](const ListenerSlot& l) { return l.id == id; }),
        listeners_.end());
}

// Each pose sits behind its own pointer, so the reference EntryPose holds stays good when a deeper
// call makes the vector grow.
SkeletonPose& AnimationState::Scratch(size_t i) const {
    while (scratch_.size() <= i) scratch_.push_back(std::make_unique<SkeletonPose>());
    return *scratch_[i];
}

void AnimationState::EntryPose(SkeletonPose& p, const TrackEntry& e, const SkeletonPose& base,
                               const SkeletonPose& setup, size_t depth) const {
    p = base;
    // Lower tracks may have left these flags set in the base, and they must not count as keyed by
    // this entry.
    for (SlotPose& s : p.slots) s.attachmentKeyed = false;
    e.animation_->Apply(p, setup, e.AnimationTime());
    if (e.mixingFrom_ == nullptr) return;
    SkeletonPose& f = Scratch(depth);
    EntryPose(f, *e.mixingFrom_, base, setup, depth + 1);
    float a = e.MixAlpha();
    LerpBones(p, f, a);
    for (size_t i = 0; i < p.slots.size(); ++i) {
        SlotPose& s = p.slots[i];
        const SlotPose& fs = f.slots[i];
        s.color = LerpColor(fs.color, s.color, a);
        // Attachments cannot be blended, so one keyed only by the fading entry is kept until the
        // fade reaches its threshold. With a threshold of 0.5 it shows at a = 0.4 and no longer at
        // a = 0.6.
        if (!s.attachmentKeyed && fs.attachmentKeyed && a < e.mixingFrom_->attachmentThreshold)
            s.attachment = fs.attachment;
        s.attachmentKeyed = s.attachmentKeyed || fs.attachmentKeyed;
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    if (data_ == nullptr || skeleton.dataPtr() != data_) return;  // poses of another skeleton do not fit
    const SkeletonPose& setup = skeleton.setupPose();
    // Scratch poses 0 and 1 take turns as base and result, which is why EntryPose gets its spares
    // from 2 on.
    SkeletonPose* pose = &Scratch(0);
    SkeletonPose* mixed = &Scratch(1);
    *pose = setup;
    for (int t = 0; t < kTrackCount; ++t) {
        const TrackEntry* e = tracks_[t];
        if (e == nullptr || e->delay_ > 0) continue;
        EntryPose(*mixed, *e, *pose, setup, 2);
        // Alpha weakens bones and colours only; attachments are taken over whole. A negative alpha
        // counts as 0.
        if (e->alpha < 1) {
            float a = std::max(0.0f, e->alpha);
            LerpBones(*mixed, *pose, a);
            for (size_t i = 0; i < mixed->slots.size(); ++i)
                mixed->slots[i].color = LerpColor(pose->slots[i].color, mixed->slots[i].color, a);
        }
        std::swap(pose, mixed);
    }
    skeleton.pose() = *pose;
}

}  // namespace engine
