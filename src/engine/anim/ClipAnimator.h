#pragma once
// Plays named clips on an object and its children (doors, boats, labels, interface effects).
// One clip plays at a time; CrossFade blends into the next one, PlayQueued starts one when the
// current one completes. Events and completions follow the same timing rules as skeletons
// (TimeCrossing.h) and run after the frame's values have been written. It advances in
// AnimationSystem's Update phase, after the skeletons.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Something whose colour a clip can drive (a clip's "color" curve writes it on the object).
class ClipColorTarget {
public:
    virtual ~ClipColorTarget() = default;
    virtual Color ClipColor() const = 0;
    virtual void SetClipColor(Color c) = 0;
};

class ClipAnimator : public Component {
public:
    using ColorWriter = std::function<bool(GameObject&, const Color*, Color*)>;

    ~ClipAnimator() override;

    void AddClip(AnimationClip clip);  // replaces a clip of the same name
    const AnimationClip* FindClip(std::string_view name) const;

    // Plays from the start; false (logged) for an unknown clip.
    bool Play(std::string_view name);
    // Blends from the values now shown into the clip over `duration` seconds.
    bool CrossFade(std::string_view name, float duration);
    // Plays the clip when the current one completes (at its end, or the end of the loop in
    // progress); at once when nothing plays.
    bool PlayQueued(std::string_view name);
    void Stop();

    // A clip plays and has not reached its end (a looping clip plays until stopped).
    bool IsPlaying() const { return current_ >= 0 && !finished_; }
    bool IsPlaying(std::string_view name) const;
    // The clip shown (it stays after a play-once clip ends), or empty.
    const std::string& currentClip() const;
    float time() const { return static_cast<float>(time_); }

    float speed = 1;
    bool unscaledTime = false;  // interface clips that run while the game is paused
    std::string defaultClip;    // played whenever the object becomes active
    bool playOnEnable = true;

    std::function<void(const ClipEvent&)> onEvent;
    std::function<void(const std::string& clip)> onComplete;
    // Runs `fn` for every event of that name (one handler per name; empty `fn` removes it).
    void SetEventHandler(const std::string& eventName, std::function<void(const ClipEvent&)> fn);

    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    // Fields: "clips" (list of clips), "defaultClip", "playOnEnable", "speed", "unscaledTime".
    void Configure(const Json& fields) override;
    std::string_view TypeName() const override { return "ClipAnimator"; }

    // How colour curves read and write an object's colour. The default knows skeletons and
    // ClipColorTarget components; the drawing layer may install one that knows its renderers.
    // The writer is called with `write` set to write, or with `read` set to read; it answers
    // whether the object had a colour.
    static void SetColorWriter(ColorWriter writer);

    static const std::vector<ClipAnimator*>& Enabled();

private:
    struct Note {
        bool complete;
        ClipEvent event;
        std::string clip;
    };
    int Index(std::string_view name, bool log) const;
    void StartClip(int clip, double time);
    void Step(double d, std::vector<Note>& notes, int depth);
    void WriteValues();
    bool ReadValue(const ClipCurve& c, float out[4]);
    void WriteValue(const ClipCurve& c, const float v[4]);
    GameObject* Target(const std::string& path) const;

    std::vector<AnimationClip> clips_;
    int current_ = -1;
    double time_ = 0;
    bool started_ = false;
    bool finished_ = false;
    int queued_ = -1;
    // Cross-fade: values when it began, per curve of the new clip, and its progress.
    std::vector<std::array<float, 4>> fadeFrom_;
    std::vector<bool> fadeHas_;
    double fadeTime_ = 0, fadeDuration_ = 0;
    std::map<std::string, std::function<void(const ClipEvent&)>, std::less<>> handlers_;
};

}  // namespace engine
