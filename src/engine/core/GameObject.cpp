/*
 * Manages a tree of game objects in which parents own their children and each object caches
 * whether its whole chain of parents is active. A change of flag or parent refreshes that cache
 * first and calls the component hooks afterwards, so hooks see the new state. Destroying has two
 * stages: DestroyNow runs the last hooks and marks the objects, and the destructor later frees
 * them. Callbacks registered in OwnerHooks are told when an object is deactivated or destroyed.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
    // Children first, then components; each unregisters its handle slot on the way out.
    children_.clear();
    // Behaviours was handed raw pointers in AttachComponent, so they are withdrawn before the
    // components are freed.
    for (auto& c : components_) Behaviours::Remove(c.get());
    components_.clear();
}

// Works from the top down, as each object relies on its parent's flag being up to date. It calls
// no hooks; the callers do that afterwards through SetActiveInternal.
void GameObject::RefreshChain() {
    const bool now = activeSelf_ && (parent_ == nullptr || parent_->chainActive_);
    if (now == chainActive_) return;  // the subtree below depends on nothing else that changed
    chainActive_ = now;
    for (auto& c : children_) c->RefreshChain();
}

void GameObject::ParentChanged() {
    RefreshChain();
    transform_.ParentChanged();
}

GameObject* GameObject::root() {
    GameObject* g = this;
    while (g->parent_ != nullptr) g = g->parent_;
    return g;
}

const GameObject* GameObject::root() const {
    const GameObject* g = this;
    while (g->parent_ != nullptr) g = g->parent_;
    return g;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// In a path, each part before a slash must be a direct child, while the last part may lie at any
// depth. "Arm/Hand" takes the first child named Arm and searches everything below it for Hand.
GameObject* GameObject::FindDescendant(std::string_view path) const {
    size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
        GameObject* child = FindChild(path.substr(0, slash));
        return child ? child->FindDescendant(path.substr(slash + 1)) : nullptr;
    }
    // Direct children win over deeper objects of the same name; after them the search goes depth
    // first.
    if (GameObject* c = FindChild(path)) return c;
    for (const auto& c : children_)
        if (GameObject* d = c->FindDescendant(path)) return d;
    return nullptr;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Set before Awake, so that the hook can already reach its object.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    Behaviours::Add(raw);
    // On an inactive object Awake is put off until NotifyActivation first runs with true.
    if (activeInHierarchy()) {
        raw->awoken_ = true;
        raw->Awake();
        // Awake may have disabled the component, deactivated the object, or already caused
        // OnEnable through SetEnabled, so each condition is tested again.
        if (raw->enabled_ && raw->IsAlive() && !raw->enabledCalled_ && activeInHierarchy()) {
            raw->enabledCalled_ = true;
            raw->OnEnable();
        }
    }
    return raw;
}

void GameObject::NotifyActivation(bool nowActive) {
    // Called on every object whose active-in-hierarchy state changed, parents first.
    if (nowActive) {
        // Goes by index because a hook may attach components and so reallocate the list. Those are
        // then visited too, and their flags prevent a second Awake or OnEnable.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (!c->IsAlive()) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (!activeInHierarchy()) return;  // Awake deactivated us again
            if (c->enabled_ && !c->enabledCalled_) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            // Only components that had OnEnable get OnDisable.
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
        Coroutines::StopAll(this);
        OwnerHooks::Deactivated(this);
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Taken before the flag changes. Under an inactive parent the state is the same before and
    // after, so the flag is stored and no hooks run.
    bool before = activeInHierarchy();
    activeSelf_ = active;
    RefreshChain();
    SetActiveInternal(before);
}

void GameObject::SetActiveInternal(bool wasActive) {
    bool now = activeInHierarchy();
    if (wasActive == now) return;
    // Walk the subtree: only objects whose own flag is set change state with us.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // A child whose own flag is off was inactive before and still is, and so is everything
        // below it.
        if (g != this && !g->activeSelf_) continue;
        order.push_back(g);
        // Pushed in reverse so that the first child is popped first, which lists parents before
        // their children and siblings in order.
        for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
    }
    if (now) {
        // The list was gathered before the hooks ran, and an earlier hook may have switched off an
        // object further on, so each is tested again.
        for (GameObject* g : order)
            if (g->activeInHierarchy()) g->NotifyActivation(true);
    } else {
        // Children are told first, as their parent goes away around them.
        for (auto it = order.rbegin(); it != order.rend(); ++it) (*it)->NotifyActivation(false);
    }
}

// Hands ownership to the caller and refreshes the chain as for an object without a parent.
// Activation hooks are not called here; SetParent does so once the move is complete.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& p) { return p.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    owned->ParentChanged();
    return owned;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p != nullptr; p = p->parent_)
        if (p == this) return;  // never under our own subtree
    // Position, rotation and active state are read now because detaching changes what they depend
    // on.
    Vector2 worldPos = transform_.position();
    float worldRot = transform_.rotation();
    bool wasActive = activeInHierarchy();
    // Owns the object between the old parent and the new one, so that it isn't freed on the way.
    std::unique_ptr<GameObject> self;
    if (parent_ != nullptr)
        self = parent_->DetachChild(this);
    else if (scene_ != nullptr)
        self = scene_->DetachRoot(this);
    if (!self) return;
    if (newParent != nullptr) {
        self->parent_ = newParent;
        Scene* target = newParent->scene_;
        newParent->children_.push_back(std::move(self));
        SetSceneRecursive(this, target);
        ParentChanged();
    } else {
        Scene* target = scene_;
        // With no new parent the object must have come from DetachChild, which has already
        // refreshed its chain. It becomes a root of the scene it was in.
        if (target != nullptr) {
            target->roots_.push_back(std::move(self));
        } else {
            self.release();  // unreachable: an object outside a scene always has an owner
        }
    }
    if (keepWorld) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
    }
    // Comes last, so hooks find parent, scene and position settled. A move between two active
    // parents calls none.
    SetActiveInternal(wasActive);
}

void GameObject::SetSceneRecursive(GameObject* g, Scene* scene) {
    g->scene_ = scene;
    for (auto& c : g->children_) SetSceneRecursive(c.get(), scene);
}

void GameObject::RenewHandles() {
    ObjectRegistry::Renew(SlotIndex());
    for (auto& c : components_) ObjectRegistry::Renew(c->SlotIndex());
    for (auto& ch : children_) ch->RenewHandles();
}

// Reaches inactive objects and disabled components as well.
void GameObject::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->IsAlive()) components_[i]->OnApplicationPause(paused);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->SendApplicationPause(paused);
}

void GameObject::DestroyNow() {
    if (destroyed_) return;
    bool wasActive = activeInHierarchy();
    // Children are destroyed first, so their hooks run while the parent's components are still
    // enabled.
    for (auto& ch : children_) ch->DestroyNow();
    if (wasActive) {
        for (auto& c : components_)
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
    }
    Coroutines::StopAll(this);
    OwnerHooks::Deactivated(this);
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        // A component that never had Awake gets no OnDestroy. By now the OnDisable calls for this
        // object are done, so OnDestroy finds its fellow components disabled too.
        if (c->awoken_) c->OnDestroy();
        // StopAll above went by owner. Going by starter also catches sequences this component put
        // on another object or began in OnDestroy.
        Coroutines::StopAllOf(c.get());
        c->destroyed_ = true;
        Behaviours::Remove(c.get());
    }
    // Marks the object and frees nothing: the memory stays until its owner lets go, and a second
    // call returns at once.
    destroyed_ = true;
}

}  // namespace engine

namespace engine {
namespace {
struct HookEntry {
    int id;
    OwnerHooks::Fn fn;
};
// Created on first use, so hooks can be added during static initialisation.
std::vector<HookEntry>& Hooks() {
    static std::vector<HookEntry> hooks;
    return hooks;
}
}  // namespace

int OwnerHooks::Add(Fn fn) {
    static int next = 1;
    Hooks().push_back({next, std::move(fn)});
    // Ids start at 1 and are not handed out again, so removing an old id can't hit a newer hook.
    return next++;
}
void OwnerHooks::Remove(int id) {
    auto& h = Hooks();
    h.erase(std::remove_if(h.begin(), h.end(), [&](const HookEntry& e) { return e.id == id; }), h.end());
}
// Runs on deactivation and again in DestroyNow, so a callback must cope with hearing of the same
// object twice.
void OwnerHooks::Deactivated(const GameObject* object) {
    auto& h = Hooks();
    for (size_t i = 0; i < h.size(); ++i) h[i].fn(object);
}
}  // namespace engine
