/*
 * Plays one clip at a time on an object and its named children, with room for one more queued
 * behind it. Advance moves the time through Step, writes the curves' values and only then reports
 * events and completions, so handlers see the new values and may change what plays. Clips are
 * referred to by their index in clips_. A cross-fade blends from values read off the objects when
 * it begins, not from the old clip, which stops at that point.
 */
#include "engine/anim/ClipAnimator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TimeCrossing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonError.h"
#include "engine/resources/JsonUtil.h"

namespace engine {
namespace {

std::vector<ClipAnimator*>& Registry() {
    static std::vector<ClipAnimator*> list;
    return list;
}

// Serves both directions: whichever of `write` and `read` is not null is used. A skeleton is
// preferred to a ClipColorTarget. False means that the object has neither, and a fade then has no
// colour to start from.
bool DefaultColorWriter(GameObject& g, const Color* write, Color* read) {
    if (auto* s = g.GetComponent<SkeletonAnimation>()) {
        if (write) s->SetColor(*write);
        if (read) *read = s->color();
        return true;
    }
    if (auto* t = g.GetComponent<ClipColorTarget>()) {
        if (write) t->SetClipColor(*write);
        if (read) *read = t->ClipColor();
        return true;
    }
    return false;
}

ClipAnimator::ColorWriter& Writer() {
    static ClipAnimator::ColorWriter writer = DefaultColorWriter;
    return writer;
}

}  // namespace

ClipAnimator::~ClipAnimator() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<ClipAnimator*>& ClipAnimator::Enabled() {
    return Registry();
}

void ClipAnimator::SetColorWriter(ColorWriter writer) {
    Writer() = writer ? std::move(writer) : DefaultColorWriter;
}

// Replacing a clip of the same name in place keeps current_ and queued_ on the right entries.
// Adding one may move the vector's contents, so a pointer from FindClip must not be kept across
// this call.
void ClipAnimator::AddClip(AnimationClip clip) {
    int i = Index(clip.name, false);
    if (i >= 0)
        clips_[i] = std::move(clip);
    else
        clips_.push_back(std::move(clip));
}

int ClipAnimator::Index(std::string_view name, bool log) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return static_cast<int>(i);
    if (log)
        Log::Warning("Clip not found: " + std::string(name) + " on " + (gameObject() ? gameObject()->name() : "?"));
    return -1;
}

const AnimationClip* ClipAnimator::FindClip(std::string_view name) const {
    int i = Index(name, false);
    return i < 0 ? nullptr : &clips_[i];
}

bool ClipAnimator::IsPlaying(std::string_view name) const {
    return IsPlaying() && clips_[current_].name == name;
}

const std::string& ClipAnimator::currentClip() const {
    static const std::string none;
    return current_ >= 0 ? clips_[current_].name : none;
}

void ClipAnimator::StartClip(int clip, double time) {
    current_ = clip;
    time_ = time;
    started_ = false;
    finished_ = false;
    fadeFrom_.clear();
    fadeHas_.clear();
    fadeTime_ = fadeDuration_ = 0;
}

// The first frame is written at once, while events wait for the first Advance. An unknown name
// leaves the running clip and the queue as they were.
bool ClipAnimator::Play(std::string_view name) {
    int i = Index(name, true);
    if (i < 0) return false;
    queued_ = -1;
    StartClip(i, 0);
    WriteValues();
    return true;
}

bool ClipAnimator::CrossFade(std::string_view name, float duration) {
    int i = Index(name, true);
    if (i < 0) return false;
    queued_ = -1;
    StartClip(i, 0);
    const AnimationClip& c = clips_[i];
    fadeFrom_.assign(c.curves.size(), {0, 0, 0, 0});
    fadeHas_.assign(c.curves.size(), false);
    // The starting values have to be read before WriteValues overwrites them. In the middle of
    // another fade they are the blended ones, so the new fade goes on from what is shown.
    for (size_t k = 0; k < c.curves.size(); ++k) fadeHas_[k] = ReadValue(c.curves[k], fadeFrom_[k].data());
    fadeDuration_ = std::max(0.0f, duration);
    WriteValues();
    return true;
}

bool ClipAnimator::PlayQueued(std::string_view name) {
    if (!IsPlaying()) return Play(name);
    int i = Index(name, true);
    if (i < 0) return false;
    // There is one place in the queue, so a later call replaces an earlier one.
    queued_ = i;
    return true;
}

void ClipAnimator::Stop() {
    current_ = -1;
    queued_ = -1;
    finished_ = false;
}

void ClipAnimator::SetEventHandler(const std::string& eventName, std::function<void(const ClipEvent&)> fn) {
    if (fn)
        handlers_[eventName] = std::move(fn);
    else
        handlers_.erase(eventName);
}

void ClipAnimator::Step(double d, std::vector<Note>& notes, int depth) {
    if (current_ < 0 || finished_ || !(d > 0) || depth > 16) return;
    const AnimationClip& c = clips_[current_];
    double dur = c.duration;
    double from = time_, to = time_ + d;
    double end = to;
    bool handOver = false;
    if (queued_ >= 0) {
        // This is where the queued clip takes over, in the current clip's time. For a loop of
        // duration 2 at 3.5 it is 4, and a step of 0.8 then leaves 0.3 for the queued clip. A clip
        // without length hands over at once.
        double boundary = dur <= 0 ? from : c.loop ? (std::floor(from / dur) + 1) * dur : std::max(dur, from);
        if (to >= boundary) {
            end = boundary;
            handOver = true;
        }
    }
    // A clip without length that hands over has `end` equal to `from`, so `to` is passed to give
    // the walk a span to cover.
    WalkCrossings(
        from, dur <= 0 ? to : end, !started_, dur, c.loop, c.events.size(),
        [&](size_t i) { return static_cast<double>(c.events[i].time); },
        [&](size_t i) {
            notes.push_back({false, c.events[i], c.name});
        },
        [&] {
            notes.push_back({true, {}, c.name});
        },
        handOver);
    started_ = true;
    time_ = end;
    if (handOver) {
        // The slot is emptied first, so that the clip started here does not hand over to itself in
        // the nested Step.
        int q = queued_;
        queued_ = -1;
        WriteValues();  // the last frame of the clip handing over
        StartClip(q, 0);
        Step(to - end, notes, depth + 1);
        return;
    }
    // A looping clip without length finishes too, as it has no loop to repeat.
    if (!c.loop || dur <= 0) finished_ = time_ >= dur;
}

void ClipAnimator::Advance(float dt) {
    if (current_ < 0) return;
    double d = static_cast<double>(dt) * speed;
    if (!(d > 0)) return;
    // Taken before Step, so that the step in which a clip finishes still writes its last frame.
    // Later steps write nothing, which leaves the objects free for other code to move.
    bool wasFinished = finished_;
    std::vector<Note> notes;
    // Counted before Step, because a hand-over inside it resets the fade.
    fadeTime_ += d;
    Step(d, notes, 0);
    if (!wasFinished) WriteValues();
    for (const Note& n : notes) {
        if (n.complete) {
            if (onComplete) onComplete(n.clip);
            continue;
        }
        if (auto it = handlers_.find(n.event.name); it != handlers_.end()) {
            auto fn = it->second;  // the handler may replace itself
            fn(n.event);
        }
        if (onEvent) onEvent(n.event);
    }
}

GameObject* ClipAnimator::Target(const std::string& path) const {
    GameObject* g = gameObject();
    if (g == nullptr || path.empty()) return g;
    return g->FindDescendant(path);
}

bool ClipAnimator::ReadValue(const ClipCurve& c, float out[4]) {
    GameObject* g = Target(c.path);
    if (g == nullptr) return false;
    Transform& t = g->transform();
    switch (c.property) {
        case ClipProperty::Position:
            out[0] = t.localPosition().x, out[1] = t.localPosition().y;
            return true;
        case ClipProperty::Rotation:
            out[0] = t.localRotation();
            return true;
        case ClipProperty::Scale:
            out[0] = t.localScale().x, out[1] = t.localScale().y;
            return true;
        case ClipProperty::Active:
            out[0] = g->activeSelf() ? 1.0f : 0.0f;
            return true;
        case ClipProperty::Color: {
            Color col;
            if (!Writer()(*g, nullptr, &col)) return false;
            out[0] = col.r, out[1] = col.g, out[2] = col.b, out[3] = col.a;
            return true;
        }
    }
    return false;
}

void ClipAnimator::WriteValue(const ClipCurve& c, const float v[4]) {
    GameObject* g = Target(c.path);
    if (g == nullptr) return;
    Transform& t = g->transform();
    switch (c.property) {
        case ClipProperty::Position:
            t.SetLocalPosition({v[0], v[1]});
            return;
        case ClipProperty::Rotation:
            t.SetLocalRotation(v[0]);
            return;
        case ClipProperty::Scale:
            t.SetLocalScale({v[0], v[1]});
            return;
        case ClipProperty::Active:
            g->SetActive(v[0] != 0);
            return;
        case ClipProperty::Color: {
            Color col{v[0], v[1], v[2], v[3]};
            Writer()(*g, &col, nullptr);
            return;
        }
    }
}

void ClipAnimator::WriteValues() {
    if (current_ < 0) return;
    const int playing = current_;
    const AnimationClip& c = clips_[playing];
    double dur = c.duration;
    float at = static_cast<float>(dur <= 0 ? 0 : c.loop ? std::fmod(time_, dur) : std::min(time_, dur));
    float w = fadeDuration_ > 0 ? std::clamp(static_cast<float>(fadeTime_ / fadeDuration_), 0.0f, 1.0f) : 1.0f;
    for (size_t k = 0; k < c.curves.size(); ++k) {
        const ClipCurve& curve = c.curves[k];
        float v[4] = {0, 0, 0, 0};
        AnimationClip::Sample(curve, at, v);
        // fadeHas_ can be shorter than the curves when AddClip has replaced the clip in mid-fade,
        // hence the bound. At w = 0.4, a value going from 10 to 20 is written as 14. The active
        // flag is not blended and follows the clip from the start.
        if (w < 1 && k < fadeHas_.size() && fadeHas_[k] && curve.property != ClipProperty::Active)
            for (int i = 0; i < 4; ++i) v[i] = fadeFrom_[k][i] + (v[i] - fadeFrom_[k][i]) * w;
        WriteValue(curve, v);
        if (current_ != playing) return;  // deactivating a child changed what plays
    }
}

void ClipAnimator::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
    if (playOnEnable && !defaultClip.empty()) Play(defaultClip);
}

// The clip and its time are kept, so enabling again goes on from there unless playOnEnable
// restarts defaultClip.
void ClipAnimator::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void ClipAnimator::Configure(const Json& f) {
    if (auto it = f.find("clips"); it != f.end() && it->is_array()) {
        // A malformed clip is logged and passed over, and the ones after it still load.
        for (size_t i = 0; i < it->size(); ++i) {
            JsonError error;
            auto clip = AnimationClip::Parse((*it)[i], "ClipAnimator", JsonPointerAppend("/clips", i), error);
            if (clip)
                AddClip(std::move(*clip));
            else
                Log::Error("Clip not loaded: " + FormatJsonError(error));
        }
    }
    defaultClip = Read<std::string>(f, "defaultClip", defaultClip);
    playOnEnable = Read<bool>(f, "playOnEnable", playOnEnable);
    speed = ReadAmount(f, "speed", speed);
    unscaledTime = Read<bool>(f, "unscaledTime", unscaledTime);
}

}  // namespace engine
