#pragma once
// The local values of an object's transform and of every parent's, as the physics world last
// saw them. While they all read the same, the object's world pose, its shape's place on its body
// and the body it belongs to are those the world already knows, and nothing needs to be read again.
// Comparing them costs no trigonometry. The world checks a collider on a root body this way: the
// body moving changes the collider's world version every step, but not its place on the body.
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

class HierarchyPose {
public:
    // `looseRoot`: the root's own position and rotation are left out (a collider on a root body
    // keeps its place on the body however the body moves).
    void Record(const Transform& t, bool looseRoot = false);
    void Forget() { own_.object = nullptr; }
    bool valid() const { return own_.object != nullptr; }
    const GameObject* object() const { return own_.object; }

    bool Matches(const Transform& t) const {
        const GameObject* g = t.gameObject();
        if (g != own_.object || !Holds(own_, t)) return false;
        g = g->parent();
        if (parents_ != nullptr) {
            for (const Level& was : *parents_) {
                if (g != was.object || !Holds(was, g->transform())) return false;
                g = g->parent();
            }
        }
        return g == nullptr;
    }

private:
    struct Level {
        const GameObject* object = nullptr;
        uint32_t x = 0, y = 0, rotation = 0, scaleX = 0, scaleY = 0;
        bool flip = false;
        bool loose = false;
    };
    // Bit patterns, so that a NaN or a sign change of zero counts as a change.
    static uint32_t Bits(float v) { return std::bit_cast<uint32_t>(v); }
    static Level Read(const Transform& t, bool loose);
    static bool Holds(const Level& was, const Transform& now) {
        Vector2 s = now.localScale();
        if (Bits(s.x) != was.scaleX || Bits(s.y) != was.scaleY || now.localFlip() != was.flip) return false;
        if (was.loose) return true;
        Vector2 p = now.localPosition();
        return Bits(p.x) == was.x && Bits(p.y) == was.y && Bits(now.localRotation()) == was.rotation;
    }
    Level own_;                                    // the object itself (null object: nothing recorded)
    std::unique_ptr<std::vector<Level>> parents_;  // its parents, nearest first (made for the first)
};

}  // namespace engine
