/*
 * Stores the listeners of each event in a table slot picked by the event's numeric value, and
 * calls them when the event is posted. Removal has two stages: MarkRemoved flags an entry and
 * lowers the live count, then Compact erases the flagged entries once no dispatch of that list is
 * running. Explicit removal, a vanished owner and a throwing listener share this path. Dispatch
 * holds the list's depth above zero while it walks, so its indices hold even when a listener edits
 * the same list or posts the same event again.
 */
#include "foundation/EventDispatcher.h"

#include <exception>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace game {
namespace {

EventDispatcher* g_instance = nullptr;

// Keeps a list's dispatch depth right however the dispatch ends.
struct DepthScope {
    int& depth;
    explicit DepthScope(int& d) : depth(d) { ++depth; }
    ~DepthScope() { --depth; }
};

}  // namespace

EventDispatcher& EventDispatcher::Instance() {
    // Never destroyed: the cross-scene trackers keep listening until the process ends, and a
    // static destructor would run after the objects its owners refer to.
    if (g_instance == nullptr) g_instance = new EventDispatcher();
    return *g_instance;
}

bool EventDispatcher::IsNull() {
    return g_instance == nullptr;
}

EventDispatcher::EventList* EventDispatcher::ListOf(EventID id) {
    auto i = static_cast<size_t>(id);
    return i < lists_.size() ? &lists_[i] : nullptr;
}

const EventDispatcher::EventList* EventDispatcher::ListOf(EventID id) const {
    auto i = static_cast<size_t>(id);
    return i < lists_.size() ? &lists_[i] : nullptr;
}

// Tokens come from one counter shared by all events, so no two registrations hold the same one. An
// id outside the table yields 0 and the listener is destroyed unregistered.
ListenerToken EventDispatcher::Add(EventID id, std::unique_ptr<Listener> listener, const engine::Object* owner,
                                   OwnerScope scope) {
    EventList* list = ListOf(id);
    if (list == nullptr) return 0;
    listener->token = nextToken_++;
    listener->hasOwner = owner != nullptr;
    listener->scope = scope;
    if (owner != nullptr) {
        // Both references are taken whatever the scope. OwnerGone later picks one by scope, while
        // removal by owner compares `life` and so finds registrations of either scope.
        listener->life = engine::LifeRef(owner);
        listener->use = engine::Handle<engine::Object>(const_cast<engine::Object*>(owner));
    }
    // Read before the move below, which leaves `listener` null.
    ListenerToken token = listener->token;
    // Appended past the count a running dispatch visits, so that dispatch does not call it.
    list->entries.push_back(std::move(listener));
    ++list->live;
    return token;
}

void EventDispatcher::MarkRemoved(EventList& list, Listener& listener) {
    // Keeps `live` from dropping twice. A listener that removes itself and then throws is marked
    // by RemoveListener and again by Dispatch's catch; with three live entries the count must end
    // at 2, not 1.
    if (listener.removed) return;
    listener.removed = true;
    --list.live;
    list.dirty = true;
}

void EventDispatcher::Compact(EventList& list) {
    // Erasing mid-dispatch would shift the indices being walked and could destroy the callback
    // that is still executing.
    if (list.depth > 0 || !list.dirty) return;
    std::erase_if(list.entries, [](const std::unique_ptr<Listener>& l) { return l->removed; });
    list.dirty = false;
}

bool EventDispatcher::RemoveListener(EventID eventID, ListenerToken token) {
    EventList* list = ListOf(eventID);
    if (list == nullptr || list->live == 0) {
        engine::Log::Warning(engine::Format("RemoveListener, event : {0}, no listener found", {EventName(eventID)}));
        return false;
    }
    for (auto& l : list->entries) {
        if (!l->removed && l->token == token) {
            MarkRemoved(*list, *l);
            // May erase from the vector being iterated, so the loop must be left at once, as the
            // return does.
            Compact(*list);
            return true;
        }
    }
    return false;
}

int EventDispatcher::RemoveListener(EventID eventID, const engine::Object* owner) {
    EventList* list = ListOf(eventID);
    if (list == nullptr || list->live == 0) {
        engine::Log::Warning(engine::Format("RemoveListener, event : {0}, no listener found", {EventName(eventID)}));
        return 0;
    }
    if (owner == nullptr) return 0;
    engine::LifeRef ref(owner);
    int removed = 0;
    for (auto& l : list->entries) {
        if (!l->removed && l->hasOwner && l->life == ref) {
            MarkRemoved(*list, *l);
            ++removed;
        }
    }
    Compact(*list);
    return removed;
}

int EventDispatcher::RemoveListeners(const engine::Object* owner) {
    if (owner == nullptr) return 0;
    engine::LifeRef ref(owner);
    int removed = 0;
    for (auto& list : lists_) {
        for (auto& l : list.entries) {
            if (!l->removed && l->hasOwner && l->life == ref) {
                MarkRemoved(list, *l);
                ++removed;
            }
        }
        Compact(list);
    }
    return removed;
}

void EventDispatcher::Dispatch(EventID id, Sender sender, const void* param) {
    EventList* list = ListOf(id);
    if (list == nullptr || list->live == 0) {
        // Normal in play (most events have no listener in most scenes), so it is not a warning:
        // Info is hidden from the default log unless the run is verbose.
        engine::Log::Info(engine::Format("PostEvent, event : {0}, no listener for this event", {EventName(id)}));
        return;
    }
    {
        DepthScope scope(list->depth);
        // Registrations added by the listeners land past `count` and wait for the next post.
        const size_t count = list->entries.size();
        for (size_t i = 0; i < count; ++i) {
            // Re-read each time: a listener may have appended (and so moved the vector).
            Listener& l = *list->entries[i];
            // `l` stays valid if the vector grows, since entries hold pointers to separately
            // allocated listeners. One removed earlier in this dispatch still sits at its index
            // and is skipped here.
            if (l.removed) continue;
            if (l.OwnerGone()) {
                MarkRemoved(*list, l);
                continue;
            }
            // An exception costs the throwing listener its registration but does not reach the
            // poster, and the remaining listeners still run.
            try {
                l.Call(sender, param);
            } catch (const std::exception& e) {
                engine::Log::Warning(
                    engine::Format("Error when PostEvent : {0}, message : {1}", {EventName(id), e.what()}));
                engine::Log::Error(engine::Format("Remove listener at {0} that cause the exception, message: {1}",
                                                  {EventName(id), e.what()}));
                MarkRemoved(*list, l);
            } catch (...) {
                engine::Log::Warning(
                    engine::Format("Error when PostEvent : {0}, message : {1}", {EventName(id), "unknown error"}));
                engine::Log::Error(engine::Format("Remove listener at {0} that cause the exception, message: {1}",
                                                  {EventName(id), "unknown error"}));
                MarkRemoved(*list, l);
            }
        }
    }
    // Must follow the inner block, whose end lowers the depth. In a nested post of the same event
    // the depth goes 1, 2, 1, so the inner call returns without erasing and the outer one cleans
    // up at 0.
    Compact(*list);
}

void EventDispatcher::RemoveRedundancies() {
    for (auto& list : lists_) {
        for (auto& l : list.entries)
            if (!l->removed && l->OwnerGone()) MarkRemoved(list, *l);
        Compact(list);
    }
}

void EventDispatcher::ClearAllListener() {
    for (auto& list : lists_) {
        // When called from a listener, the flags also stop the running dispatch from calling the
        // rest of its list.
        for (auto& l : list.entries) MarkRemoved(list, *l);
        Compact(list);
    }
}

int EventDispatcher::ListenerCount() const {
    int n = 0;
    for (const auto& list : lists_)
        if (list.live > 0) ++n;
    return n;
}

int EventDispatcher::RegistrationCount(EventID eventID) const {
    const EventList* list = ListOf(eventID);
    return list == nullptr ? 0 : list->live;
}

}  // namespace game
