/*
 * Makes a player object a child of the bar while at least one of its colliders touches it. Enter
 * and exit both resolve the collider through RiderOf, so they agree on the object, and rides_
 * counts its contacts. The first contact attaches the rider, the last exit detaches it, and
 * disabling the bar releases everyone.
 */
#include "level/objects/AutoMoveBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "foundation/StaticValue.h"

namespace game {

engine::GameObject* AutoMoveBar::RiderOf(engine::GameObject* go) const {
    engine::GameObject* bar = gameObject();
    while (go != nullptr && go->parent() != nullptr && go->parent() != bar) go = go->parent();
    if (go == nullptr || go == bar) return nullptr;
    return go->CompareTag(StaticValue::TAG_PLAYER) ? go : nullptr;
}

bool AutoMoveBar::IsCarrying(const engine::GameObject* rider) const {
    return std::any_of(rides_.begin(), rides_.end(), [&](const Ride& r) { return r.rider.Get() == rider; });
}

void AutoMoveBar::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.collider == nullptr) return;
    engine::GameObject* rider = RiderOf(collision.collider->gameObject());
    if (rider == nullptr) return;
    // One rider can touch with several colliders. With two on the bar contacts is 2, so the first
    // exit leaves 1 and he stays attached.
    for (Ride& r : rides_)
        if (r.rider.Get() == rider) {
            ++r.contacts;
            return;
        }
    rides_.push_back({engine::Handle<engine::GameObject>(rider), 1});
    rider->SetParent(gameObject(), true);
}

void AutoMoveBar::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (collision.collider == nullptr) return;
    engine::GameObject* rider = RiderOf(collision.collider->gameObject());
    if (rider == nullptr) return;
    for (auto it = rides_.begin(); it != rides_.end(); ++it) {
        if (it->rider.Get() != rider) continue;
        if (--it->contacts > 0) return;
        // The erase invalidates the iterator, so the loop has to be left right after it.
        rides_.erase(it);
        // No parent is the right state to return to, since RiderOf picked a topmost object. A
        // rider given another parent meanwhile is left there.
        if (rider->parent() == gameObject()) rider->SetParent(nullptr, true);
        return;
    }
}

void AutoMoveBar::OnDisable() {
    // A bar that goes away lets its riders down rather than taking them along.
    for (Ride& r : rides_)
        if (engine::GameObject* g = r.rider.Get(); g != nullptr && g->parent() == gameObject())
            g->SetParent(nullptr, true);
    // An exit that arrives after this finds no ride and changes nothing.
    rides_.clear();
}

}  // namespace game
