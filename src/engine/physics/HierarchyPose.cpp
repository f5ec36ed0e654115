#include "engine/physics/HierarchyPose.h"

#include <bit>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

HierarchyPose::Level HierarchyPose::Read(const Transform& t, bool loose) {
    // Bit patterns, so that a NaN or a sign change of zero counts as a change.
    Vector2 p = t.localPosition(), s = t.localScale();
    return {t.gameObject(),
            std::bit_cast<uint32_t>(p.x),
            std::bit_cast<uint32_t>(p.y),
            std::bit_cast<uint32_t>(t.localRotation()),
            std::bit_cast<uint32_t>(s.x),
            std::bit_cast<uint32_t>(s.y),
            t.localFlip(),
            loose};
}

void HierarchyPose::Record(const Transform& t, bool looseRoot) {
    levels_.clear();
    for (const GameObject* g = t.gameObject(); g != nullptr; g = g->parent())
        levels_.push_back(Read(g->transform(), looseRoot && g->parent() == nullptr));
    valid_ = true;
}

bool HierarchyPose::Matches(const Transform& t) const {
    if (!valid_) return false;
    size_t i = 0;
    for (const GameObject* g = t.gameObject(); g != nullptr; g = g->parent(), ++i) {
        if (i == levels_.size()) return false;
        const Level& was = levels_[i];
        if (was.object != g) return false;
        Level now = Read(g->transform(), was.loose);
        if (now.scaleX != was.scaleX || now.scaleY != was.scaleY || now.flip != was.flip) return false;
        if (!was.loose && (now.x != was.x || now.y != was.y || now.rotation != was.rotation)) return false;
    }
    return i == levels_.size();
}

}  // namespace engine
