#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    DestroyAll();
}

void Scene::DestroyAll() {
    // Objects go first (they may still use services in OnDestroy), then services, newest first.
    // Teardown may make more of either (a lookup that creates its default): they go in further
    // rounds. Last, the scene forgets what was lent to it.
    unloading_ = true;
    for (int round = 0; round < kTeardownRounds && (!roots_.empty() || !services_.empty()); ++round) {
        for (int pass = 0; pass < kTeardownRounds && !roots_.empty(); ++pass) DestroyRoots();
        while (!services_.empty()) {
            std::unique_ptr<SceneService> owned = std::move(services_.back().service);
            services_.pop_back();
            owned.reset();
        }
    }
    if (!roots_.empty() || !services_.empty())
        Log::Error("Scene '" + name_ + "' kept making objects or services while it was torn down");
    roots_.clear();
    services_.clear();
    provided_.clear();
    unloading_ = false;
}

void Scene::DestroyRoots() {
    // The dying roots stay listed while they run OnDestroy (finds skip destroyed components); a
    // root made meanwhile is left for the next round.
    std::vector<Handle<GameObject>> batch;
    batch.reserve(roots_.size());
    for (const auto& r : roots_) batch.emplace_back(r.get());
    for (const auto& h : batch)
        if (GameObject* g = h.Get()) g->DestroyNow();
    std::vector<std::unique_ptr<GameObject>> doomed;
    for (auto it = roots_.begin(); it != roots_.end();) {
        if (!(*it)->IsAlive()) {
            doomed.push_back(std::move(*it));
            it = roots_.erase(it);
        } else {
            ++it;
        }
    }
}

GameObject* Scene::CreateGameObject(std::string name, GameObject* parent) {
    return Adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject* raw = object.get();
    if (parent != nullptr) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
        GameObject::SetSceneRecursive(raw, parent->scene_);
        raw->ParentChanged();
    } else {
        roots_.push_back(std::move(object));
        GameObject::SetSceneRecursive(raw, this);
    }
    if (raw->activeInHierarchy()) raw->SetActiveInternal(false);
    return raw;
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name() != first || r->IsDestroying()) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* d = r->FindDescendant(path.substr(slash + 1))) return d;
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject& g) {
            if (found == nullptr && g.CompareTag(tag) && g.activeInHierarchy()) found = &g;
        },
        false);
    return found;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    std::vector<GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (!includeInactive && !g->activeSelf()) continue;
        fn(*g);
        for (auto it = g->children().rbegin(); it != g->children().rend(); ++it) stack.push_back(it->get());
    }
}

// ---- deferred destruction ----------------------------------------------------------------

namespace {
struct BehaviourState {
    std::vector<Component*> list;  // creation order; null entries are compacted at frame end
    size_t live = 0;
    // The components that have not started, in creation order (null: removed or started), so the
    // Start pass looks only at them; compacted after each pass.
    std::vector<Component*> unstarted;
    // For each of Update, LateUpdate and FixedUpdate, the components in creation order whose
    // hook may do something: one is left out once its hook is found to be the empty one.
    std::vector<Component*> hooks[3];
    size_t hookGaps[3] = {0, 0, 0};
    int walking = 0;  // passes under way: the lists are compacted only outside them
    std::vector<Handle<GameObject>> pendingObjects;
    std::vector<Handle<Component>> pendingComponents;
};
BehaviourState& B() {
    static BehaviourState s;
    return s;
}

}  // namespace

template <class Fn>
void Behaviours::Walk(int hook, uint8_t emptyBit, Fn&& fn) {
    auto& s = B();
    auto& list = s.hooks[hook];
    ++s.walking;
    size_t count = list.size();  // components added during the pass wait for the next one
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c == nullptr || !Behaviours::Runs(*c) || !c->started_) continue;
        fn(c);
        // Still listed means still there (removal unlists it before it is freed).
        if (list[i] == c && (c->emptyHooks_ & emptyBit) != 0) {
            list[i] = nullptr;
            c->hookIndex_[hook] = SIZE_MAX;
            ++s.hookGaps[hook];
        }
    }
    --s.walking;
}

void Destroy(GameObject* object) {
    if (object == nullptr || !object->IsAlive() || object->IsDestroying()) return;
    Behaviours::QueueDestroy(object);
}

void Destroy(Component* component) {
    if (component == nullptr || !component->IsAlive()) return;
    Behaviours::QueueDestroy(component);
}

void DestroyImmediate(GameObject* object) {
    if (object == nullptr || !object->IsAlive()) return;
    object->DestroyNow();
    std::unique_ptr<GameObject> owned;
    if (object->parent() != nullptr)
        owned = object->parent()->DetachChild(object);
    else if (object->scene() != nullptr)
        owned = object->scene()->DetachRoot(object);
    // `owned` deletes the tree here; an object outside any scene is owned by its creator.
}

void Behaviours::Add(Component* c) {
    c->behaviourIndex_ = B().list.size();
    B().list.push_back(c);
    ++B().live;
    if (!c->started_) {
        c->unstartedIndex_ = B().unstarted.size();
        B().unstarted.push_back(c);
    }
    for (int h = 0; h < 3; ++h) {
        c->hookIndex_[h] = B().hooks[h].size();
        B().hooks[h].push_back(c);
    }
}

void Behaviours::Remove(Component* c) {
    auto& list = B().list;
    size_t i = c->behaviourIndex_;
    if (i < list.size() && list[i] == c) {
        list[i] = nullptr;
        --B().live;
    }
    c->behaviourIndex_ = SIZE_MAX;
    auto& unstarted = B().unstarted;
    if (size_t u = c->unstartedIndex_; u < unstarted.size() && unstarted[u] == c) unstarted[u] = nullptr;
    c->unstartedIndex_ = SIZE_MAX;
    for (int h = 0; h < 3; ++h) {
        auto& hooks = B().hooks[h];
        if (size_t k = c->hookIndex_[h]; k < hooks.size() && hooks[k] == c) {
            hooks[k] = nullptr;
            ++B().hookGaps[h];
        }
        c->hookIndex_[h] = SIZE_MAX;
    }
}

size_t Behaviours::Count() {
    return B().live;
}

void Behaviours::RunStart() {
    // The same walk as the other passes, over the components that have not started: those
    // added during the pass wait for the next one.
    auto& unstarted = B().unstarted;
    const size_t count = unstarted.size();
    bool gaps = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = unstarted[i];
        if (c == nullptr) {
            gaps = true;
            continue;
        }
        if (!Runs(*c)) continue;
        unstarted[i] = nullptr;
        c->unstartedIndex_ = SIZE_MAX;
        gaps = true;
        c->started_ = true;
        c->Start();
    }
    if (!gaps && count == unstarted.size()) return;
    size_t kept = 0;
    for (Component* c : unstarted) {
        if (c == nullptr) continue;
        c->unstartedIndex_ = kept;
        unstarted[kept++] = c;
    }
    unstarted.resize(kept);
}

void Behaviours::RunFixedUpdate() {
    Walk(kFixedUpdateList, Component::kNoFixedUpdate, [](Component* c) { c->FixedUpdate(); });
}

void Behaviours::RunUpdate() {
    Walk(kUpdateList, Component::kNoUpdate, [](Component* c) { c->Update(); });
}

void Behaviours::RunLateUpdate() {
    Walk(kLateUpdateList, Component::kNoLateUpdate, [](Component* c) { c->LateUpdate(); });
}

void Behaviours::SendApplicationPause(bool paused) {
    auto& list = B().list;
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i)
        if (list[i] != nullptr && list[i]->IsAlive()) list[i]->OnApplicationPause(paused);
}

void Behaviours::QueueDestroy(GameObject* object) {
    object->destroyPending_ = true;
    B().pendingObjects.push_back(Handle<GameObject>(object));
}

void Behaviours::QueueDestroy(Component* component) {
    B().pendingComponents.push_back(Handle<Component>(component));
}

void Behaviours::FlushDestroyed() {
    auto& s = B();
    // Destruction can queue more (OnDestroy destroying others): loop until quiet.
    for (int round = 0; round < 16 && (!s.pendingObjects.empty() || !s.pendingComponents.empty()); ++round) {
        auto comps = std::move(s.pendingComponents);
        s.pendingComponents.clear();
        for (auto& h : comps) {
            Component* c = h.Get();
            if (c == nullptr) continue;
            GameObject* owner = c->gameObject();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            Coroutines::StopAllOf(c);
            c->destroyed_ = true;
            Remove(c);
            auto& v = owner->components_;
            auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; });
            if (it != v.end()) v.erase(it);
        }
        auto objs = std::move(s.pendingObjects);
        s.pendingObjects.clear();
        for (auto& h : objs) {
            GameObject* g = h.Get();
            if (g == nullptr) continue;
            DestroyImmediate(g);
        }
    }
    if (s.list.size() > 64 && s.live * 2 < s.list.size()) {
        s.list.erase(std::remove(s.list.begin(), s.list.end(), nullptr), s.list.end());
        for (size_t i = 0; i < s.list.size(); ++i) s.list[i]->behaviourIndex_ = i;
    }
    for (int h = 0; h < 3 && s.walking == 0; ++h) {
        auto& hooks = s.hooks[h];
        if (s.hookGaps[h] * 8 <= hooks.size()) continue;
        hooks.erase(std::remove(hooks.begin(), hooks.end(), nullptr), hooks.end());
        for (size_t i = 0; i < hooks.size(); ++i) hooks[i]->hookIndex_[h] = i;
        s.hookGaps[h] = 0;
    }
}

}  // namespace engine
