#pragma once
// Base of everything that lives in a scene (game objects and components), and the
// generation-checked handles through which objects refer to each other across frames.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

// Process-wide table of live objects. Each object owns one slot. A slot has two counters:
// `generation` changes when the object is destroyed *or renewed* (taken from a pool), and
// `life` changes only when the object is destroyed. Handles check the first, lifetime
// references (the event bus's owners) the second.
class ObjectRegistry {
public:
    static uint32_t Register(Object* object);
    static void Unregister(uint32_t index);
    static void Renew(uint32_t index);
    static Object* Lookup(uint32_t index, uint32_t generation) {
        if (index == 0 || index >= count_) return nullptr;
        const Slot& s = table_[index];
        return s.generation == generation ? s.object : nullptr;
    }
    static Object* LookupLife(uint32_t index, uint32_t life) {
        if (index == 0 || index >= count_) return nullptr;
        const Slot& s = table_[index];
        return s.life == life ? s.object : nullptr;
    }
    static uint32_t Generation(uint32_t index);
    static uint32_t Life(uint32_t index);
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
        uint32_t life = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
    // Where Slots() keeps its entries, for the lookups above (set whenever it grows).
    static inline const Slot* table_ = nullptr;
    static inline uint32_t count_ = 0;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t SlotIndex() const { return slot_; }
    uint32_t Generation() const { return ObjectRegistry::Generation(slot_); }
    // True until the object has been destroyed (deferred destruction counts once it has run).
    virtual bool IsAlive() const { return true; }

private:
    uint32_t slot_;
};

// A reference that reads as empty once its object is destroyed or renewed from a pool.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    explicit Handle(T* object) {
        if (object != nullptr) {
            const Object* base = object;
            index_ = base->SlotIndex();
            generation_ = base->Generation();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : index_(other.RawIndex()), generation_(other.RawGeneration()) {}

    T* Get() const {
        if (generation_ == 0) return nullptr;
        Object* o = ObjectRegistry::Lookup(index_, generation_);
        if (o == nullptr || !o->IsAlive()) return nullptr;
        return static_cast<T*>(o);
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsValid() const { return Get() != nullptr; }
    void Reset() {
        index_ = 0;
        generation_ = 0;
    }

    bool operator==(const Handle& o) const { return index_ == o.index_ && generation_ == o.generation_; }
    bool operator!=(const Handle& o) const { return !(*this == o); }
    bool operator<(const Handle& o) const {
        return index_ != o.index_ ? index_ < o.index_ : generation_ < o.generation_;
    }
    uint32_t RawIndex() const { return index_; }
    uint32_t RawGeneration() const { return generation_; }

    // Safe downcast: empty when the object is not a U.
    template <class U>
    Handle<U> As() const {
        Handle<U> h;
        if (auto* u = dynamic_cast<U*>(Get())) h = Handle<U>(u);
        return h;
    }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

template <class T>
Handle<T> MakeHandle(T* object) {
    return Handle<T>(object);
}

// A reference that follows an object for its whole life, across pool reuse, and reads as
// gone once it is destroyed. Used for registrations that belong to an owner.
class LifeRef {
public:
    LifeRef() = default;
    explicit LifeRef(const Object* object)
        : index_(object ? object->SlotIndex() : 0), life_(object ? ObjectRegistry::Life(object->SlotIndex()) : 0) {}
    bool Empty() const { return life_ == 0; }
    bool Alive() const {
        if (life_ == 0) return false;
        Object* o = ObjectRegistry::LookupLife(index_, life_);
        return o != nullptr && o->IsAlive();
    }
    Object* Get() const { return Alive() ? ObjectRegistry::LookupLife(index_, life_) : nullptr; }
    bool operator==(const LifeRef&) const = default;

private:
    uint32_t index_ = 0;
    uint32_t life_ = 0;
};

}  // namespace engine
