#pragma once
// The game's publish/subscribe bus. Posting is synchronous (no queue): every listener of the
// event runs at once, in registration order, in the poster's frame.
//
//   auto token = EventDispatcher::Instance().RegisterListener<EventID::UnitDie>(
//       this, [this](engine::Component* sender, const UnitDieData& data) { ... });
//   EventDispatcher::Instance().PostEvent<EventID::UnitDie>(this, data);
//
// A registration belongs to an owner object and is never called once the owner is gone; a
// null owner lives for the process (the cross-scene trackers). Dispatch visits the
// registrations present when the post began and checks each one just before calling it, so
// listeners may post, register and remove (themselves or others) while it runs.
#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/EventID.h"

namespace engine {
class Component;
}

namespace game {

using ListenerToken = uint64_t;  // 0 is never a registration

// How long a registration lasts.
enum class OwnerScope : uint8_t {
    Life,  // until the owner is destroyed; survives the owner's reuse from a pool
    Use,   // until the owner is destroyed or renewed from a pool (register again in Init)
};

class EventDispatcher {
public:
    using Sender = engine::Component*;

    // The one dispatcher of the process, created on first use and never destroyed.
    static EventDispatcher& Instance();
    // True while no dispatcher exists; does not create one.
    static bool IsNull();

    // `fn` takes (Sender, const Param&) or (const Param&); for an event without a parameter,
    // (Sender) or (). Returns the registration's token.
    template <EventID E, class F>
    ListenerToken RegisterListener(const engine::Object* owner, F&& fn, OwnerScope scope = OwnerScope::Life) {
        using P = EventParamT<E>;
        using Fn = std::decay_t<F>;
        if constexpr (kEventHasParam<E>) {
            static_assert(std::is_invocable_v<Fn&, Sender, const P&> || std::is_invocable_v<Fn&, const P&>,
                          "listener does not take this event's parameter type");
        } else {
            static_assert(std::is_invocable_v<Fn&, Sender> || std::is_invocable_v<Fn&>,
                          "this event carries no parameter");
        }
        return Add(E, std::make_unique<Callback<P, Fn>>(std::forward<F>(fn)), owner, scope);
    }

    // Removes that one registration. Logs when the event has no registrations at all.
    bool RemoveListener(EventID eventID, ListenerToken token);
    // Removes every registration of the owner for this event; returns how many.
    int RemoveListener(EventID eventID, const engine::Object* owner);
    // Removes every registration of the owner for all events; returns how many.
    int RemoveListeners(const engine::Object* owner);

    template <EventID E>
    requires kEventHasParam<E>
    void PostEvent(Sender sender, const EventParamT<E>& param) { Dispatch(E, sender, &param); }
    template <EventID E>
    requires(!kEventHasParam<E>) void PostEvent(Sender sender = nullptr) { Dispatch(E, sender, nullptr); }

    // Drops every registration whose owner is gone.
    void RemoveRedundancies();
    // Drops every registration.
    void ClearAllListener();
    // The number of events that have at least one registration.
    int ListenerCount() const;
    // The number of registrations of one event (those of gone owners included until dropped).
    int RegistrationCount(EventID eventID) const;

private:
    EventDispatcher() = default;

    struct Listener {
        virtual ~Listener() = default;
        virtual void Call(Sender sender, const void* param) = 0;
        ListenerToken token = 0;
        engine::LifeRef life;
        engine::Handle<engine::Object> use;
        bool hasOwner = false;
        OwnerScope scope = OwnerScope::Life;
        bool removed = false;
        bool OwnerGone() const {
            if (!hasOwner) return false;
            return scope == OwnerScope::Life ? !life.Alive() : !use.IsValid();
        }
    };

    template <class P, class Fn>
    struct Callback final : Listener {
        template <class G>
        explicit Callback(G&& g) : fn(std::forward<G>(g)) {}
        void Call(Sender sender, const void* param) override {
            if constexpr (std::is_void_v<P>) {
                (void)param;
                if constexpr (std::is_invocable_v<Fn&, Sender>)
                    fn(sender);
                else
                    fn();
            } else {
                const P& p = *static_cast<const P*>(param);
                if constexpr (std::is_invocable_v<Fn&, Sender, const P&>)
                    fn(sender, p);
                else
                    fn(p);
            }
        }
        Fn fn;
    };

    // The registrations of one event. While a dispatch of it runs (depth > 0) entries are only
    // marked removed, so indices stay put; the outermost dispatch compacts the list at its end.
    struct EventList {
        std::vector<std::unique_ptr<Listener>> entries;
        int live = 0;
        int depth = 0;
        bool dirty = false;
    };

    ListenerToken Add(EventID id, std::unique_ptr<Listener> listener, const engine::Object* owner, OwnerScope scope);
    void Dispatch(EventID id, Sender sender, const void* param);
    void MarkRemoved(EventList& list, Listener& listener);
    void Compact(EventList& list);
    EventList* ListOf(EventID id);
    const EventList* ListOf(EventID id) const;

    std::array<EventList, kEventIdSlots> lists_{};
    ListenerToken nextToken_ = 1;
};

}  // namespace game
