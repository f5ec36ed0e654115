#pragma once
// A scene: the root objects of one loaded level or screen, plus per-scene services
// (the physics world, the camera...). The scene manager holds the active scene and the
// persistent objects that survive scene changes.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Something a scene owns besides its objects (for example the physics world).
class SceneService {
public:
    virtual ~SceneService() = default;
};

void DestroyImmediate(GameObject* object);

class Scene;

// A plain class held as a scene service (for example the default answers of an interface,
// whose state then dies with the scene).
template <class T>
class SceneOwned : public SceneService, public T {
public:
    explicit SceneOwned(Scene& /*scene*/) {}
};

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    // Creates an active object at the root, or under `parent`.
    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Takes an object tree built outside any scene; it wakes up if it is active.
    GameObject* Adopt(std::unique_ptr<GameObject> object, GameObject* parent = nullptr);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // A root object by name, or "root/child/grandchild".
    GameObject* Find(std::string_view pathOrName) const;
    GameObject* FindWithTag(std::string_view tag) const;
    void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = true) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& r : roots_)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& r : roots_) r->GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }

    // Per-scene services, created on first use.
    template <class T>
    T& Service() {
        if (ServiceSlot* slot = FindSlot(services_, typeid(T))) return static_cast<T&>(*slot->service);
        auto owned = std::make_unique<T>(*this);
        T* raw = owned.get();
        services_.push_back({&typeid(T), std::move(owned)});
        return *raw;
    }
    template <class T>
    T* FindService() const {
        const ServiceSlot* slot = FindSlot(services_, typeid(T));
        return slot == nullptr ? nullptr : static_cast<T*>(slot->service.get());
    }

    // Interface slots: an implementation of I that something else owns, lent to this scene.
    // The scene forgets it when it unloads; an implementation that is an engine object (or is
    // lent with an owner object) reads as gone once that object is destroyed. Providing again
    // replaces the one before.
    template <class I>
    void Provide(I* impl, const Object* owner = nullptr) {
        Provision* slot = FindSlot(provided_, typeid(I));
        if (impl == nullptr) {
            if (slot != nullptr) provided_.erase(provided_.begin() + (slot - provided_.data()));
            return;
        }
        if (owner == nullptr) {
            if constexpr (std::is_polymorphic_v<I>) owner = dynamic_cast<const Object*>(impl);
        }
        Provision p{&typeid(I), static_cast<void*>(impl), owner != nullptr ? LifeRef(owner) : LifeRef()};
        if (slot != nullptr)
            *slot = p;
        else
            provided_.push_back(p);
    }
    // Takes the slot back, only when `impl` is the one provided.
    template <class I>
    void Withdraw(const I* impl) {
        Provision* slot = FindSlot(provided_, typeid(I));
        if (slot != nullptr && slot->impl == static_cast<const void*>(impl))
            provided_.erase(provided_.begin() + (slot - provided_.data()));
    }
    // The implementation provided for I, or null.
    template <class I>
    I* Provided() const {
        const Provision* p = FindSlot(provided_, typeid(I));
        if (p == nullptr) return nullptr;
        if (!p->owner.Empty() && !p->owner.Alive()) return nullptr;
        return static_cast<I*>(p->impl);
    }
    // Tears the scene down (unloading): every object, then every service, newest first; then it
    // forgets what was lent to it. The scene manager does it while the scene is still the active
    // one, so OnDestroy and service destructors still reach it.
    void DestroyAll();
    // Whether the scene is being torn down.
    bool IsUnloading() const { return unloading_; }

private:
    friend class GameObject;
    friend class SceneManager;
    friend void DestroyImmediate(GameObject* object);
    static constexpr int kTeardownRounds = 8;
    std::unique_ptr<GameObject> DetachRoot(GameObject* object);
    void DestroyRoots();

    // Services and slots are few: they are kept in short lists looked up by type, newest last.
    struct ServiceSlot {
        const std::type_info* type;
        std::unique_ptr<SceneService> service;
    };
    struct Provision {
        const std::type_info* type;
        void* impl = nullptr;
        LifeRef owner;
    };
    // The entry for `type`: the type's own record is almost always the one met, so the addresses
    // are compared first and the names only when no address matches.
    template <class Slot>
    static Slot* FindSlot(std::vector<Slot>& slots, const std::type_info& type) {
        for (Slot& s : slots)
            if (s.type == &type) return &s;
        for (Slot& s : slots)
            if (*s.type == type) return &s;
        return nullptr;
    }
    template <class Slot>
    static const Slot* FindSlot(const std::vector<Slot>& slots, const std::type_info& type) {
        return FindSlot(const_cast<std::vector<Slot>&>(slots), type);
    }

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<ServiceSlot> services_;  // in the order they were made
    std::vector<Provision> provided_;
    bool unloading_ = false;
};

// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys at once (used when unloading; never during a frame's passes).
void DestroyImmediate(GameObject* object);

// The process-wide list of components in creation order, walked by the frame passes.
class Behaviours {
public:
    // Whether `c` takes part in the passes: its object is active in the hierarchy and it is
    // enabled (Component::isActiveAndEnabled).
    static bool Runs(const Component& c) {
        return c.enabled_ && !c.destroyed_ && c.gameObject_ != nullptr && c.gameObject_->activeInHierarchy();
    }
    static void Add(Component* c);
    static void RunStart();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void SendApplicationPause(bool paused);
    // Ends the frame: runs pending destructions.
    static void FlushDestroyed();
    static void QueueDestroy(GameObject* object);
    static void QueueDestroy(Component* component);
    static void Remove(Component* c);
    static size_t Count();

private:
    // The lists the Update, LateUpdate and FixedUpdate passes walk.
    static constexpr int kUpdateList = 0, kLateUpdateList = 1, kFixedUpdateList = 2;
    template <class Fn>
    static void Walk(int hook, uint8_t emptyBit, Fn&& fn);
};

}  // namespace engine
