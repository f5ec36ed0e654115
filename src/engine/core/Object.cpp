/*
 * Gives each object a table slot when it is constructed and takes it back on destruction, reusing
 * freed slots first. A slot's counters outlive its object, so a reference to the old occupant
 * fails to match after reuse.
 */
#include "engine/core/Object.h"

namespace engine {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 is never used, so a zero handle is empty
    return slots;
}
std::vector<uint32_t>& ObjectRegistry::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

uint32_t ObjectRegistry::Register(Object* object) {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
        // Growing may move the storage, so the pointer and count used by the inline lookups must
        // be refreshed here.
        table_ = slots.data();
        count_ = static_cast<uint32_t>(slots.size());
    }
    slots[index].object = object;
    return index;
}

void ObjectRegistry::Unregister(uint32_t index) {
    auto& s = Slots()[index];
    s.object = nullptr;
    ++s.generation;
    ++s.life;
    // Zero means empty in handles and life references, so a wrapped counter skips it.
    if (s.generation == 0) s.generation = 1;
    if (s.life == 0) s.life = 1;
    FreeList().push_back(index);
}

void ObjectRegistry::Renew(uint32_t index) {
    auto& s = Slots()[index];
    // `life` stays as it is, so a LifeRef still matches while older handles stop matching.
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
}

uint32_t ObjectRegistry::Generation(uint32_t index) {
    return Slots()[index].generation;
}
uint32_t ObjectRegistry::Life(uint32_t index) {
    return Slots()[index].life;
}
size_t ObjectRegistry::LiveCount() {
    return Slots().size() - 1 - FreeList().size();
}

Object::Object() : slot_(ObjectRegistry::Register(this)) {}
Object::~Object() {
    ObjectRegistry::Unregister(slot_);
}

}  // namespace engine
