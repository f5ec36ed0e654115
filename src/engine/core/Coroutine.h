#pragma once
// Timed sequences as C++20 coroutines, owned by a game object.
//
//   engine::Coroutine Blink(...) {
//       for (int i = 0; i < 6; ++i) { ...; co_await engine::Wait(0.1f); }
//   }
//   component->StartCoroutine(Blink(...));
//
// Waits: Wait(s) in scaled game time (frozen while the time scale is 0), WaitRealtime(s),
// NextFrame(), EndOfFrame(). A coroutine may co_await another Coroutine, which runs to its
// end first. Sequences stop when their owner object is deactivated or destroyed, or when
// the component that started them is destroyed; disabling a component does not stop them.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace engine {

class GameObject;
class Component;

enum class WaitKind : uint8_t { None, Scaled, Realtime, NextFrame, EndOfFrame, Until };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> predicate;  // for Until
};

class Coroutine {
public:
    struct promise_type {
        WaitRequest wait;
        std::coroutine_handle<promise_type> child{};
        std::coroutine_handle<promise_type> parent{};
        std::exception_ptr error;

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto parent = h.promise().parent;
                if (parent) {
                    parent.promise().child = {};
                    return parent;  // resume the awaiting sequence right away
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Coroutine() { Destroy(); }

    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a sequence runs it inside the caller.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept {
        caller.promise().child = handle_;
        handle_.promise().parent = caller;
        return handle_;
    }
    void await_resume();

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

// Awaitable for the four waits.
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) noexcept { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds) {
    return {{WaitKind::Scaled, seconds, {}}};
}
inline WaitAwaiter WaitRealtime(double seconds) {
    return {{WaitKind::Realtime, seconds, {}}};
}
inline WaitAwaiter NextFrame() {
    return {{WaitKind::NextFrame, 0, {}}};
}
inline WaitAwaiter EndOfFrame() {
    return {{WaitKind::EndOfFrame, 0, {}}};
}
inline WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {{WaitKind::Until, 0, std::move(predicate)}};
}

using CoroutineId = uint64_t;

// The one scheduler of running sequences. The frame loop calls the Tick functions.
class Coroutines {
public:
    // Starts a sequence: it runs at once up to its first wait. Returns 0 when it finished
    // there (or could not start because the owner is inactive).
    static CoroutineId Start(GameObject* owner, Component* starter, Coroutine routine, std::string name = {});
    static void Stop(CoroutineId id);
    static void StopAll(const GameObject* owner);     // every sequence owned by the object
    static void StopAllOf(const Component* starter);  // every sequence the component started
    static void StopNamed(const Component* starter, const std::string& name);
    static bool IsRunning(CoroutineId id);
    static bool IsRunningNamed(const Component* starter, const std::string& name);
    static size_t Count();

    // Frame loop hooks.
    static void TickFrame();       // after Update: scaled, realtime, next-frame and until waits
    static void TickEndOfFrame();  // after rendering
    static void Clear();           // drops every sequence (tests, shutdown)
};

// Named delayed calls, owned by a component: Invoke("Name", 1.5f, fn). A new Invoke with the
// same name adds another pending call; CancelInvoke drops every pending call of that name.
CoroutineId InvokeAfter(Component* owner, const std::string& name, double delaySeconds, std::function<void()> fn,
                        bool realtime = false);

}  // namespace engine
