#pragma once
// A last-in-first-out stack of inactive objects of one kind. The owner of the pool creates an
// object from its template when New() answers null, and gives finished ones back with Store().
#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "foundation/KindName.h"

namespace game {

template <class T>
class ObjectPooling {
    static_assert(std::is_base_of_v<engine::Component, T>, "ObjectPooling<T> needs a component type");

public:
    static constexpr size_t kInitialCapacity = 8;

    ObjectPooling() { stack_.reserve(kInitialCapacity); }

    // The most recently stored object that still exists, with fresh handles (references taken
    // before it was stored read as gone); null when the pool is empty. It stays inactive: the
    // caller sets it up and activates it.
    T* New() {
        while (!stack_.empty()) {
            engine::Handle<T> h = stack_.back();
            stack_.pop_back();
            stored_.erase(Key(h));
            T* obj = h.Get();
            if (obj == nullptr) continue;  // destroyed while stored
            obj->gameObject()->RenewHandles();
            return obj;
        }
        return nullptr;
    }

    // Deactivates the object and keeps it. Refused (logged) for null, a destroyed object or
    // one already in the pool, so the same object is never handed out twice.
    bool Store(T* obj) {
        if (obj == nullptr || !obj->IsAlive() || obj->gameObject() == nullptr || !obj->gameObject()->IsAlive()) {
            engine::Log::Warning(engine::Format("ObjectPooling<{0}> : cannot store a missing object", {KindName<T>()}));
            return false;
        }
        engine::Handle<T> h(obj);
        if (!stored_.insert(Key(h)).second) {
            engine::Log::Warning(engine::Format("ObjectPooling<{0}> : {1} is already stored",
                                                {KindName<T>(), obj->gameObject()->name()}));
            return false;
        }
        obj->gameObject()->SetActive(false);
        stack_.push_back(h);
        return true;
    }

    // The number of stored objects that still exist.
    int Count() const {
        int n = 0;
        for (const auto& h : stack_)
            if (h.IsValid()) ++n;
        return n;
    }

    // Destroys the most recently stored objects until at most kInitialCapacity remain, and
    // forgets those destroyed elsewhere.
    void Clean() {
        std::erase_if(stack_, [this](const engine::Handle<T>& h) {
            if (h.IsValid()) return false;
            stored_.erase(Key(h));
            return true;
        });
        while (stack_.size() > kInitialCapacity) {
            engine::Handle<T> h = stack_.back();
            stack_.pop_back();
            stored_.erase(Key(h));
            if (T* obj = h.Get()) engine::Destroy(obj->gameObject());
        }
    }

    bool Contains(const T* obj) const {
        return obj != nullptr && stored_.count(Key(engine::Handle<T>(const_cast<T*>(obj)))) > 0;
    }

private:
    static uint64_t Key(const engine::Handle<T>& h) {
        return (static_cast<uint64_t>(h.RawIndex()) << 32) | h.RawGeneration();
    }

    std::vector<engine::Handle<T>> stack_;
    std::unordered_set<uint64_t> stored_;
};

}  // namespace game
