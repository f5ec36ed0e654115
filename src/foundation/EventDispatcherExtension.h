#pragma once
// Bus calls from a component with itself as sender and owner:
//   RegisterListener<EventID::GameStart>(this, [this] { ... });
//   PostEvent<EventID::GetComboKill>(this, combo);
#include "engine/core/Component.h"
#include "foundation/EventDispatcher.h"

namespace game {

template <EventID E, class F>
ListenerToken RegisterListener(engine::Component* owner, F&& fn, OwnerScope scope = OwnerScope::Life) {
    return EventDispatcher::Instance().RegisterListener<E>(owner, std::forward<F>(fn), scope);
}

template <EventID E>
requires kEventHasParam<E>
void PostEvent(engine::Component* sender, const EventParamT<E>& param) {
    EventDispatcher::Instance().PostEvent<E>(sender, param);
}

template <EventID E>
requires(!kEventHasParam<E>) void PostEvent(engine::Component* sender) {
    EventDispatcher::Instance().PostEvent<E>(sender);
}

}  // namespace game
