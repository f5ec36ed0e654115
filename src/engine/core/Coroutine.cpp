/*
 * Runs timed sequences from one shared task list. Start takes over a coroutine's frame and resumes
 * it up to its first wait; the two ticks later resume the tasks whose wait is over. Nested
 * sequences are linked through their promises, so the innermost one is resumed and its wait is the
 * one that counts. Tasks can be stopped from inside a running sequence, so stopping marks them and
 * Compact removes them once the outermost start or tick has ended.
 */
#include "engine/core/Coroutine.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Passes an error from the awaited sequence on to the awaiting one, which may catch it. Uncaught,
// it climbs level by level to the root, where Report logs it.
void Coroutine::await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

namespace {

struct Task {
    CoroutineId id = 0;
    Coroutine::Handle root{};
    const GameObject* owner = nullptr;
    LifeRef ownerLife;
    const Component* starter = nullptr;
    std::string name;
    WaitRequest wait;
    double until = 0;
    int64_t startFrame = 0;
    bool running = false;
    bool stopped = false;

    // The task owns the root frame. StopTask clears the handle when it destroys the frame early,
    // so it isn't destroyed twice.
    ~Task() {
        if (root) root.destroy();
    }
};

struct SchedulerState {
    std::vector<std::unique_ptr<Task>> tasks;
    std::unordered_map<CoroutineId, Task*> byId;
    CoroutineId nextId = 1;
    int depth = 0;  // nesting of ticks and starts; compaction waits for the outermost
};

SchedulerState& S() {
    static SchedulerState s;
    return s;
}

// A nested sequence clears its parent's child link as it finishes, so this walk ends at the one
// that is really suspended on a wait.
Coroutine::Handle Leaf(Coroutine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

void ReadWait(Task& t) {
    Coroutine::Handle leaf = Leaf(t.root);
    // The request is moved out and reset so that an old wait can't be read again after the next
    // resume.
    t.wait = std::move(leaf.promise().wait);
    leaf.promise().wait = {};
    t.startFrame = Time::frameCount();
    switch (t.wait.kind) {
        case WaitKind::Scaled:
            // The deadline is fixed once, here: Wait(0.5) reached at time 2.0 gives 2.5.
            t.until = Time::time() + t.wait.seconds;
            break;
        case WaitKind::Realtime:
            t.until = Time::realtimeSinceStartup() + t.wait.seconds;
            break;
        default:
            t.until = 0;
            break;
    }
}

void Report(Task& t) {
    auto& err = t.root.promise().error;
    if (!err) return;
    try {
        std::rethrow_exception(err);
    } catch (const std::exception& e) {
        Log::Error(std::string("Sequence '") + t.name + "' failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("Sequence '") + t.name + "' failed");
    }
    err = nullptr;
}

// Resumes the task's innermost sequence; marks the task stopped when it is finished.
void Resume(Task& t) {
    // A sequence may stop itself or its owner while it runs, and a frame must not be destroyed
    // while executing. The flag makes StopTask leave the frame alone, and the raised depth keeps
    // Compact from freeing t under us.
    t.running = true;
    ++S().depth;
    Leaf(t.root).resume();
    --S().depth;
    t.running = false;
    // Stopped from inside: its next wait no longer matters, and the frame goes when Compact drops
    // the task.
    if (t.stopped) return;
    if (t.root.done()) {
        Report(t);
        t.stopped = true;
        return;
    }
    ReadWait(t);
}

void StopTask(Task& t) {
    if (t.stopped) return;
    t.stopped = true;
    if (!t.running && t.root) {
        t.root.destroy();  // ends every nested sequence with it
        t.root = {};
    }
}

// Closes the gaps in place and keeps the order. With A, B, C and B stopped, C moves to slot 1,
// which frees B, and the list shrinks to two.
void Compact() {
    auto& s = S();
    if (s.depth > 0) return;
    auto& v = s.tasks;
    size_t w = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i]->stopped && !v[i]->running) {
            s.byId.erase(v[i]->id);
            continue;
        }
        if (w != i) v[w] = std::move(v[i]);
        ++w;
    }
    v.resize(w);
}

bool Ready(const Task& t) {
    if (t.stopped || t.running) return false;
    switch (t.wait.kind) {
        case WaitKind::Scaled:
            // The frame test makes even Wait(0) last until a later frame. The small margin absorbs
            // rounding in the summed time.
            return Time::frameCount() > t.startFrame && Time::time() + 1e-9 >= t.until;
        case WaitKind::Realtime:
            return Time::frameCount() > t.startFrame && Time::realtimeSinceStartup() + 1e-9 >= t.until;
        case WaitKind::Until:
            return Time::frameCount() > t.startFrame && (!t.wait.predicate || t.wait.predicate());
        case WaitKind::EndOfFrame:
            // These are left to TickEndOfFrame.
            return false;
        case WaitKind::NextFrame:
        case WaitKind::None:
            return Time::frameCount() > t.startFrame;
    }
    return false;
}

// The arguments are taken by value because the frame outlives the call that made it. As it waits
// before calling fn, even a zero delay never runs fn inside Invoke itself.
Coroutine InvokeRoutine(double delay, bool realtime, std::function<void()> fn) {
    if (realtime)
        co_await WaitRealtime(delay);
    else
        co_await Wait(delay);
    if (fn) fn();
}

}  // namespace

CoroutineId Coroutines::Start(GameObject* owner, Component* starter, Coroutine routine, std::string name) {
    if (!routine.Valid()) return 0;
    if (owner == nullptr || !owner->activeInHierarchy()) {
        Log::Warning("Coroutine '" + name + "' couldn't be started because the game object '" +
                     (owner ? owner->name() : std::string("none")) + "' is inactive!");
        // The routine was not released, so its frame is destroyed along with the parameter.
        return 0;
    }
    auto& s = S();
    auto task = std::make_unique<Task>();
    Task* t = task.get();
    t->id = s.nextId++;
    t->root = routine.Release();
    t->owner = owner;
    t->ownerLife = LifeRef(owner);
    t->starter = starter;
    t->name = std::move(name);
    s.byId[t->id] = t;
    s.tasks.push_back(std::move(task));
    Resume(*t);
    // Both answers are read before Compact, which may free the task. Until then t stays valid even
    // if the list grows, since the list holds pointers.
    CoroutineId id = t->id;
    bool alive = !t->stopped;
    Compact();
    return alive ? id : 0;
}

void Coroutines::Stop(CoroutineId id) {
    auto& s = S();
    auto it = s.byId.find(id);
    if (it != s.byId.end()) StopTask(*it->second);
    Compact();
}

void Coroutines::StopAll(const GameObject* owner) {
    for (auto& t : S().tasks)
        if (t->owner == owner) StopTask(*t);
    Compact();
}

void Coroutines::StopAllOf(const Component* starter) {
    for (auto& t : S().tasks)
        if (t->starter == starter) StopTask(*t);
    Compact();
}

void Coroutines::StopNamed(const Component* starter, const std::string& name) {
    for (auto& t : S().tasks)
        if (t->starter == starter && t->name == name) StopTask(*t);
    Compact();
}

bool Coroutines::IsRunning(CoroutineId id) {
    auto it = S().byId.find(id);
    // A stopped task can stay in the map until the next compaction, hence the second test.
    return it != S().byId.end() && !it->second->stopped;
}

bool Coroutines::IsRunningNamed(const Component* starter, const std::string& name) {
    for (auto& t : S().tasks)
        if (t->starter == starter && t->name == name && !t->stopped) return true;
    return false;
}

size_t Coroutines::Count() {
    size_t n = 0;
    for (auto& t : S().tasks)
        if (!t->stopped) ++n;
    return n;
}

void Coroutines::TickFrame() {
    auto& s = S();
    // Holds off compaction, so the indexes stay right while resumed sequences start or stop
    // others.
    ++s.depth;
    size_t count = s.tasks.size();  // sequences started during the tick begin next frame
    for (size_t i = 0; i < count; ++i) {
        Task* t = s.tasks[i].get();
        if (!t->ownerLife.Alive()) {
            StopTask(*t);
            continue;
        }
        if (Ready(*t)) Resume(*t);
    }
    --s.depth;
    Compact();
}

void Coroutines::TickEndOfFrame() {
    auto& s = S();
    ++s.depth;
    size_t count = s.tasks.size();
    for (size_t i = 0; i < count; ++i) {
        Task* t = s.tasks[i].get();
        // There is no frame test here: a sequence that reaches EndOfFrame during TickFrame resumes
        // at the end of that same frame. Each slot is visited once, so a loop around EndOfFrame
        // advances one step per tick.
        if (t->stopped || t->running || t->wait.kind != WaitKind::EndOfFrame) continue;
        if (!t->ownerLife.Alive()) {
            StopTask(*t);
            continue;
        }
        Resume(*t);
    }
    --s.depth;
    Compact();
}

void Coroutines::Clear() {
    auto& s = S();
    for (auto& t : s.tasks) StopTask(*t);
    // Called from inside a sequence, this leaves the removal to the outermost tick or start.
    Compact();
}

CoroutineId InvokeAfter(Component* owner, const std::string& name, double delaySeconds, std::function<void()> fn,
                        bool realtime) {
    if (owner == nullptr) return 0;
    return Coroutines::Start(owner->gameObject(), owner, InvokeRoutine(delaySeconds, realtime, std::move(fn)),
                             "invoke:" + name);
}

}  // namespace engine
