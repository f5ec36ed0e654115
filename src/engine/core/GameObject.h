#pragma once
// A scene object: name, tag, layer, active flag, parent and children, transform, components.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;
class GameObject;
void DestroyImmediate(GameObject* object);

// Systems that keep things per owner object (tweens, looping sounds...) hear here when an
// object stops being active in the hierarchy or is destroyed, and drop what it owned.
class OwnerHooks {
public:
    using Fn = std::function<void(const GameObject*)>;
    static int Add(Fn fn);
    static void Remove(int id);
    static void Deactivated(const GameObject* object);
};

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return scene_ != nullptr && !destroyed_ && chainActive_; }
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    GameObject* root();
    const GameObject* root() const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* FindChild(std::string_view name) const;             // direct child by name
    GameObject* FindDescendant(std::string_view pathOrName) const;  // "a/b/c" or any depth by name
    // Moves this object under `parent` (or to the scene root when null), keeping its world
    // position when `keepWorld` is set.
    void SetParent(GameObject* parent, bool keepWorld = true);

    Scene* scene() const { return scene_; }
    bool IsAlive() const override { return !destroyed_; }
    bool IsDestroying() const { return destroyPending_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && c->IsAlive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && c->IsAlive()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (const auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g != nullptr; g = g->parent_)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Gives this object and all it holds new handle generations, so references taken before
    // read as gone. Object pools call it when they hand an object out again.
    void RenewHandles();

    // Broadcasts the application pause hook through the hierarchy.
    void SendApplicationPause(bool paused);

private:
    friend class Scene;
    friend class Component;
    friend class Behaviours;
    friend class SceneManager;
    friend void DestroyImmediate(GameObject* object);
    void SetActiveInternal(bool wasActive);
    // Works out chainActive_ again after this object's own flag or its parent changed, and
    // passes a change on to the children.
    void RefreshChain();
    // The object moved to another parent (or to the root): its transform and its subtree's
    // follow a new chain.
    void ParentChanged();
    void NotifyActivation(bool nowActive);
    void DestroyNow();  // runs OnDisable/OnDestroy and deletes children; the owner deletes this
    std::unique_ptr<GameObject> DetachChild(GameObject* child);
    static void SetSceneRecursive(GameObject* g, Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Its own flag and every ancestor's are set: activeInHierarchy() without a walk up the
    // tree. Kept by RefreshChain whenever a flag or a parent changes.
    bool chainActive_ = true;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->template GetComponent<T>() : nullptr;
}

}  // namespace engine
