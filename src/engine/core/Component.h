#pragma once
// A behaviour attached to a game object. The scene calls its hooks:
//   Awake      once, when the object is first active (at creation if it is)
//   OnEnable   whenever it becomes active and enabled
//   Start      once, before its first Update or FixedUpdate
//   FixedUpdate, Update, LateUpdate  while the object is active and the component enabled
//              (the engine's own empty ones note that the component has none, and the passes
//              then leave it out: an override never calls them)
//   OnDisable  whenever it stops being active and enabled
//   OnDestroy  once, when it is destroyed (at the end of the frame)
// and the contact and pause hooks.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

using Json = nlohmann::ordered_json;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Active in the hierarchy and enabled.
    bool isActiveAndEnabled() const;
    bool IsAlive() const override { return !destroyed_; }

    template <class T>
    T* GetComponent() const;

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { emptyHooks_ |= kNoFixedUpdate; }
    virtual void Update() { emptyHooks_ |= kNoUpdate; }
    virtual void LateUpdate() { emptyHooks_ |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Reads the authored fields of a template entry (resources). Unknown fields are ignored;
    // a field of the wrong type is reported by the loader with its JSON path.
    virtual void Configure(const Json& /*fields*/) {}
    // The registered type name ("BoxCollider2D"), for messages and lookups.
    virtual std::string_view TypeName() const { return "Component"; }

    // Sequences and delayed calls owned by this component's object.
    CoroutineId StartCoroutine(Coroutine routine, std::string name = {});
    void StopCoroutine(CoroutineId id);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();
    CoroutineId Invoke(const std::string& name, double delaySeconds, std::function<void()> fn);
    CoroutineId InvokeRealtime(const std::string& name, double delaySeconds, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

private:
    friend class GameObject;
    friend class Scene;
    friend class Behaviours;
    GameObject* gameObject_ = nullptr;
    size_t behaviourIndex_ = SIZE_MAX;
    size_t unstartedIndex_ = SIZE_MAX;  // place in the Start pass's list until it has started
    // The per-frame hooks found to be the empty ones, and the places in the passes' lists.
    static constexpr uint8_t kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4;
    uint8_t emptyHooks_ = 0;
    size_t hookIndex_[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran, and OnDisable has not run since
    bool destroyed_ = false;
};

}  // namespace engine
