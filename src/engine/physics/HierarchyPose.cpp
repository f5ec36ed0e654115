/*
 * Copies the bit patterns of an object's local transform values and those of its parents, nearest
 * first, for Matches to compare later.
 */
#include "engine/physics/HierarchyPose.h"

namespace engine {

HierarchyPose::Level HierarchyPose::Read(const Transform& t, bool loose) {
    Vector2 p = t.localPosition(), s = t.localScale();
    return {t.gameObject(), Bits(p.x), Bits(p.y), Bits(t.localRotation()), Bits(s.x), Bits(s.y), t.localFlip(), loose};
}

void HierarchyPose::Record(const Transform& t, bool looseRoot) {
    const GameObject* g = t.gameObject();
    own_ = Read(t, looseRoot && g->parent() == nullptr);
    // Cleared, not freed: a reused list keeps its capacity, and an object without parents leaves
    // nothing behind for Matches to walk.
    if (parents_ != nullptr) parents_->clear();
    for (g = g->parent(); g != nullptr; g = g->parent()) {
        if (parents_ == nullptr) parents_ = std::make_unique<std::vector<Level>>();
        parents_->push_back(Read(g->transform(), looseRoot && g->parent() == nullptr));
    }
}

}  // namespace engine
