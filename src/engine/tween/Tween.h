#pragma once
// Tweens: a float, colour channels or a position driven from a start to an end value over a
// time with an ease. Every tween is owned by a game object and stops, without completing, when
// that object is deactivated or destroyed (or renewed from a pool). TweenSystem advances them
// in the frame's systems Update phase, by the scaled frame time unless set to unscaled.
//
//   Tweens::MoveY(door, 1.4f, 1.5f).SetRelative().SetEase(Ease::Linear).OnComplete([] { ... });
//
// Order within a step: the value is written, then OnUpdate, then OnStepComplete at a loop end,
// then OnComplete after the last loop (the end value is already set). OnStart runs when the
// delay is over, after the start value is taken and before the first value is written.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;

enum class LoopType { Restart, Yoyo, Incremental };
enum class Space { World, Local };
enum ColorChannel : uint8_t { kChannelR = 1, kChannelG = 2, kChannelB = 4, kChannelA = 8 };

// Refers to a tween by id; every call on a finished or killed tween does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(uint64_t id) : id_(id) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // `loops` plays in all (-1 for ever); each loop restarts, plays back (Yoyo), or goes on
    // from where the last one ended (Incremental).
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetUnscaled(bool unscaled = true);  // runs in real time, also while paused
    // The end value is taken as an offset from the start value.
    TweenHandle& SetRelative(bool relative = true);
    TweenHandle& OnStart(std::function<void()> fn);
    TweenHandle& OnUpdate(std::function<void()> fn);
    TweenHandle& OnStepComplete(std::function<void()> fn);
    TweenHandle& OnComplete(std::function<void()> fn);

    bool IsActive() const;  // alive: waiting, or playing
    // Stops it; with `complete` it first jumps to its end value and runs OnComplete.
    void Kill(bool complete = false);
    uint64_t id() const { return id_; }
    explicit operator bool() const { return IsActive(); }

private:
    uint64_t id_ = 0;
};

class Tweens {
public:
    // Default ease of new tweens.
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    // From the value `getter` gives when the tween starts to `to`.
    static TweenHandle To(GameObject* owner, std::function<float()> getter, std::function<void(float)> setter, float to,
                          float duration);
    static TweenHandle FromTo(GameObject* owner, float from, float to, float duration,
                              std::function<void(float)> setter);
    // The channels in `channels` (kChannelG | kChannelB...) go from the first one's value to `to`.
    static TweenHandle Color(GameObject* owner, std::function<engine::Color()> getter,
                             std::function<void(engine::Color)> setter, uint8_t channels, float to, float duration);
    static TweenHandle Fade(GameObject* owner, std::function<engine::Color()> getter,
                            std::function<void(engine::Color)> setter, float toAlpha, float duration) {
        return Color(owner, std::move(getter), std::move(setter), kChannelA, toAlpha, duration);
    }
    // The owner's own position.
    static TweenHandle Move(GameObject* owner, Vector2 to, float duration, Space space = Space::World);
    static TweenHandle MoveX(GameObject* owner, float to, float duration, Space space = Space::World);
    static TweenHandle MoveY(GameObject* owner, float to, float duration, Space space = Space::World);

    // Kills every tween of the owner (not of its children); with `complete` each jumps to its
    // end and completes. Answers how many there were.
    static int Kill(const GameObject* owner, bool complete = false);
    static bool IsTweening(const GameObject* owner);
    static int ActiveCount();
};

}  // namespace engine
