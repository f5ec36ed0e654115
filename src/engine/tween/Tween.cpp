/*
 * Keeps all tweens in one list and moves them on once per step. The factories append an entry
 * through Make and hand back its id; handles look the entry up again on each call, so they hold no
 * pointer. TweenStep passes the frame time to Advance, which uses up the delay, takes the start
 * value in Begin and then writes values and runs callbacks loop by loop. Since callbacks may kill
 * or create tweens in the middle of this, killing just sets a flag, and entries are erased at the
 * end of the step.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct TweenData {
    uint64_t id = 0;
    Handle<GameObject> owner;
    // Compared by address and not dereferenced, so it can still be matched when the owner is going
    // away.
    const GameObject* ownerRaw = nullptr;
    int n = 1;  // values driven: 1, or 2 for a position
    // `to` is the value asked for; `end` is worked out from it in Begin and is what the tween
    // really runs towards.
    float from[2] = {0, 0}, to[2] = {0, 0}, end[2] = {0, 0};
    bool fixedFrom = false;
    std::function<void(float*)> capture;
    std::function<void(const float*)> apply;
    float duration = 0;
    float delayLeft = 0;
    // Time inside the current loop: a finished loop's duration is taken off again.
    double time = 0;
    Ease ease = Tweens::kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    int loopsDone = 0;
    bool unscaled = false, relative = false, started = false, killed = false;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete;
};

// The entries are held by pointer so that a TweenData& stays valid when a callback creates a tween
// and the vector grows.
struct Store {
    std::vector<std::unique_ptr<TweenData>> list;
    // Starts at 1 because 0 is the id of an empty handle.
    uint64_t nextId = 1;
};
Store& S() {
    static Store s;
    return s;
}

// A killed tween counts as gone at once, although its entry stays in the list until the step ends.
TweenData* Find(uint64_t id) {
    if (id == 0) return nullptr;
    for (auto& t : S().list)
        if (t->id == id) return t->killed ? nullptr : t.get();
    return nullptr;
}

// Runs a callback of a tween that may be killed meanwhile; answers whether it is still alive.
bool Call(TweenData& t, const std::function<void()>& fn) {
    if (t.killed) return false;
    if (fn) {
        auto copy = fn;  // the callback may replace the tween's callbacks
        copy();
    }
    return !t.killed;
}

// Fixes both ends of the run. This happens after the delay, so the start is the value at that
// moment. Relative example: from 3 with `to` 2 gives an end of 5.
void Begin(TweenData& t) {
    t.started = true;
    if (!t.fixedFrom && t.capture) t.capture(t.from);
    for (int i = 0; i < t.n; ++i) t.end[i] = t.relative ? t.from[i] + t.to[i] : t.to[i];
}

// Backwards, the progress is mirrored before easing, so a Yoyo return retraces the same curve: at
// progress 0.25 it shows the value eased at 0.75. The result may lie outside from..end with the
// overshooting curves.
void ApplyAt(TweenData& t, double progress, bool forward) {
    float e = EaseValue(t.ease, static_cast<float>(forward ? progress : 1 - progress));
    float v[2];
    for (int i = 0; i < t.n; ++i) v[i] = t.from[i] + (t.end[i] - t.from[i]) * e;
    if (t.apply) t.apply(v);
}

// Yoyo loops with an even number of finished loops before them run forward, the others back.
bool Forward(const TweenData& t) {
    return t.loopType != LoopType::Yoyo || t.loopsDone % 2 == 0;
}

// Where the tween rests when all its loops are done.
void ApplyFinal(TweenData& t) {
    // Yoyo with 2 loops goes out and back and so rests on the start value; with 3 it rests on the
    // end. An endless one completed by Kill is put on the end value.
    bool endsBack = t.loopType == LoopType::Yoyo && t.loops > 0 && t.loops % 2 == 0;
    if (t.apply) t.apply(endsBack ? t.from : t.end);
}

// Moves one tween on by d seconds, which may cover the rest of the delay and several loops. After
// each callback the tween may be dead, so every result of Call that more work depends on is
// checked.
void Advance(TweenData& t, double d) {
    if (t.delayLeft > 0) {
        t.delayLeft -= static_cast<float>(d);
        if (t.delayLeft > 0) return;
        // Time beyond the delay goes to the tween itself: with 0.05 left and a step of 0.08, it
        // starts 0.03 in.
        d = -t.delayLeft;
        t.delayLeft = 0;
    }
    if (!t.started) {
        Begin(t);
        if (!Call(t, t.onStart)) return;
    }
    t.time += d;
    // Each pass ends one loop or writes the value inside the current one. With a duration of 0.1
    // and 0.25 to spend, two loops end and the third is written at progress 0.5. The limit bounds
    // the work of one step; time not used by then stays in t.time for the next.
    for (int guard = 0; guard < 1000; ++guard) {
        if (t.duration > 0 && t.time < t.duration) {
            ApplyAt(t, t.time / t.duration, Forward(t));
            Call(t, t.onUpdate);
            return;
        }
        // Read before loopsDone goes up, because the direction depends on that count.
        bool forward = Forward(t);
        ++t.loopsDone;
        bool last = t.loops >= 0 && t.loopsDone >= std::max(1, t.loops);
        if (last) {
            ApplyFinal(t);
            if (!Call(t, t.onUpdate) || !Call(t, t.onStepComplete) || !Call(t, t.onComplete)) return;
            t.killed = true;
            return;
        }
        if (t.apply) t.apply(forward ? t.end : t.from);
        if (!Call(t, t.onUpdate) || !Call(t, t.onStepComplete)) return;
        // Shifts the range by its own length, so a run from 0 to 10 goes on from 10 to 20.
        if (t.loopType == LoopType::Incremental)
            for (int i = 0; i < t.n; ++i) {
                float step = t.end[i] - t.from[i];
                t.from[i] = t.end[i];
                t.end[i] += step;
            }
        if (t.duration <= 0) return;  // one loop per step for a tween of no length
        t.time -= t.duration;
    }
}

// Common end of all factories. A null owner is logged and gives an empty handle, on which the
// chained setters do nothing. `to` must hold n values and is copied; a negative duration becomes
// 0. The start value isn't read here but in Begin, which leaves the caller time to chain its
// settings.
TweenHandle Make(GameObject* owner, int n, std::function<void(float*)> capture, std::function<void(const float*)> apply,
                 const float* to, float duration) {
    if (owner == nullptr) {
        Log::Error("Tween without an owner object; not started");
        return {};
    }
    auto t = std::make_unique<TweenData>();
    t->id = S().nextId++;
    t->owner = Handle<GameObject>(owner);
    t->ownerRaw = owner;
    t->n = n;
    for (int i = 0; i < n; ++i) t->to[i] = to[i];
    t->capture = std::move(capture);
    t->apply = std::move(apply);
    t->duration = std::max(0.0f, duration);
    uint64_t id = t->id;
    S().list.push_back(std::move(t));
    return TweenHandle(id);
}

TweenHandle MoveAxes(GameObject* owner, bool x, bool y, Vector2 to, float duration, Space space) {
    // Checked before transform() is reached; Make then logs the error.
    if (owner == nullptr) return Make(nullptr, 0, {}, {}, nullptr, 0);
    Transform* tr = &owner->transform();
    auto read = [tr, space] { return space == Space::World ? tr->position() : tr->localPosition(); };
    auto write = [tr, space](Vector2 p) { space == Space::World ? tr->SetPosition(p) : tr->SetLocalPosition(p); };
    // A single axis travels in slot 0, whichever it is: MoveY to 4 gives {4, 4} with n = 1, and
    // just the first is used. The two lambdas below pack and unpack in the same way.
    float target[2] = {x ? to.x : to.y, to.y};
    int n = x && y ? 2 : 1;
    return Make(
        owner, n,
        [=](float* out) {
            Vector2 p = read();
            out[0] = x ? p.x : p.y;
            out[1] = p.y;
        },
        [=](const float* v) {
            // The position is read afresh for each write so that the axis not driven keeps its
            // current value. This lets a MoveX and a MoveY run on one object together.
            Vector2 p = read();
            if (x) p.x = v[0];
            if (y) p.y = x ? v[1] : v[0];
            write(p);
        },
        target, duration);
}

}  // namespace

// ---- system side ---------------------------------------------------------------------------

void TweenStep(float scaledDt, float unscaledDt) {
    // Indexes are used rather than iterators, since callbacks may append to the list during the
    // loop.
    auto& list = S().list;
    size_t count = list.size();  // tweens made during the step wait for the next one
    for (size_t i = 0; i < count; ++i) {
        TweenData& t = *list[i];
        if (t.killed) continue;
        GameObject* owner = t.owner.Get();
        // Ends the tween without its end value or OnComplete.
        if (owner == nullptr || !owner->activeInHierarchy()) {
            t.killed = true;
            continue;
        }
        double d = t.unscaled ? unscaledDt : scaledDt;
        // With no time passed, as for scaled tweens when scaledDt is 0, nothing is started,
        // written or called.
        if (!(d > 0)) continue;
        Advance(t, d);
    }
    // The one place where entries are erased. It comes after the loop, so the references used by
    // Advance outlast the callbacks.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& t) { return t->killed; }), list.end());
}

// Marks without erasing, so it may be called while a step is walking the list.
void TweenOwnerGone(const GameObject* owner) {
    for (auto& t : S().list)
        if (t->ownerRaw == owner) t->killed = true;
}

// ---- handle --------------------------------------------------------------------------------

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenData* t = Find(id_)) t->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Ignored once the tween has started, as the delay is then already spent.
    if (TweenData* t = Find(id_); t && !t->started) t->delayLeft = std::max(0.0f, seconds);
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenData* t = Find(id_)) {
        // 0 loops is taken as 1, and any negative count as endless.
        t->loops = loops < 0 ? -1 : std::max(1, loops);
        t->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (TweenData* t = Find(id_)) t->unscaled = unscaled;
    return *this;
}
TweenHandle& TweenHandle::SetRelative(bool relative) {
    // Begin uses the flag once to work out the end value, so a later change is ignored.
    if (TweenData* t = Find(id_); t && !t->started) t->relative = relative;
    return *this;
}
TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
    if (TweenData* t = Find(id_)) t->onStart = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (TweenData* t = Find(id_)) t->onUpdate = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnStepComplete(std::function<void()> fn) {
    if (TweenData* t = Find(id_)) t->onStepComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (TweenData* t = Find(id_)) t->onComplete = std::move(fn);
    return *this;
}

bool TweenHandle::IsActive() const {
    return Find(id_) != nullptr;
}

// Completing runs OnComplete alone, without OnStart, OnUpdate or OnStepComplete, and skips any
// loops still to come.
void TweenHandle::Kill(bool complete) {
    TweenData* t = Find(id_);
    if (t == nullptr) return;
    if (complete) {
        // A tween still waiting has no end value yet; Begin must work it out before ApplyFinal
        // writes it.
        if (!t->started) Begin(*t);
        ApplyFinal(*t);
        if (!Call(*t, t->onComplete)) return;
    }
    t->killed = true;
}

// ---- factories -----------------------------------------------------------------------------

TweenHandle Tweens::To(GameObject* owner, std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration) {
    float target[1] = {to};
    return Make(
        owner, 1, [getter](float* out) { out[0] = getter ? getter() : 0.0f; },
        [setter](const float* v) {
            if (setter) setter(v[0]);
        },
        target, duration);
}

// Built on To without a getter. Setting the start value after the tween is made is in time,
// because Begin runs later and leaves `from` alone when fixedFrom is set.
TweenHandle Tweens::FromTo(GameObject* owner, float from, float to, float duration, std::function<void(float)> setter) {
    TweenHandle h = To(owner, nullptr, std::move(setter), to, duration);
    if (TweenData* t = Find(h.id())) {
        t->from[0] = from;
        t->fixedFrom = true;
    }
    return h;
}

// Each write reads the whole colour, sets the masked channels to the one driven value and hands it
// back, so the other channels keep what the getter gives. With green and blue in the mask, both
// start from green's value.
TweenHandle Tweens::Color(GameObject* owner, std::function<engine::Color()> getter,
                          std::function<void(engine::Color)> setter, uint8_t channels, float to, float duration) {
    float target[1] = {to};
    auto channel = [channels](engine::Color& c, int i) -> float* {
        float* ch[4] = {&c.r, &c.g, &c.b, &c.a};
        return (channels & (1 << i)) ? ch[i] : nullptr;
    };
    return Make(
        owner, 1,
        [=](float* out) {
            engine::Color c = getter ? getter() : engine::Color::White();
            out[0] = c.a;
            // Counts down so that the lowest channel in the mask is written last and wins.
            for (int i = 3; i >= 0; --i)
                if (float* f = channel(c, i)) out[0] = *f;  // the first channel in the mask
        },
        [=](const float* v) {
            engine::Color c = getter ? getter() : engine::Color::White();
            for (int i = 0; i < 4; ++i)
                if (float* f = channel(c, i)) *f = v[0];
            if (setter) setter(c);
        },
        target, duration);
}

TweenHandle Tweens::Move(GameObject* owner, Vector2 to, float duration, Space space) {
    return MoveAxes(owner, true, true, to, duration, space);
}
TweenHandle Tweens::MoveX(GameObject* owner, float to, float duration, Space space) {
    return MoveAxes(owner, true, false, {to, 0}, duration, space);
}
TweenHandle Tweens::MoveY(GameObject* owner, float to, float duration, Space space) {
    return MoveAxes(owner, false, true, {0, to}, duration, space);
}

int Tweens::Kill(const GameObject* owner, bool complete) {
    // Ids are collected first because OnComplete may create tweens, which would upset a loop over
    // the list. Tweens made that way are not killed here.
    std::vector<uint64_t> ids;
    for (auto& t : S().list)
        if (!t->killed && t->ownerRaw == owner) ids.push_back(t->id);
    for (uint64_t id : ids) TweenHandle(id).Kill(complete);
    return static_cast<int>(ids.size());
}

bool Tweens::IsTweening(const GameObject* owner) {
    for (auto& t : S().list)
        if (!t->killed && t->ownerRaw == owner && t->owner.Get() != nullptr) return true;
    return false;
}

int Tweens::ActiveCount() {
    int n = 0;
    for (auto& t : S().list) n += t->killed ? 0 : 1;
    return n;
}

}  // namespace engine
