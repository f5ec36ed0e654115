#pragma once
// The local values of an object's transform and of every parent's, as the physics world last
// saw them. While they all read the same, the object's world pose, its shape's place on its body
// and the body it belongs to are those the world already knows, and nothing needs to be read again.
// Comparing them costs no trigonometry, so every body and collider can be checked each step.
#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class HierarchyPose {
public:
    // `looseRoot`: the root's own position and rotation are left out (a collider on a root body
    // keeps its place on the body however the body moves).
    void Record(const Transform& t, bool looseRoot = false);
    bool Matches(const Transform& t) const;
    void Forget() { valid_ = false; }
    bool valid() const { return valid_; }

private:
    struct Level {
        const GameObject* object;
        uint32_t x, y, rotation, scaleX, scaleY;
        bool flip;
        bool loose;
    };
    static Level Read(const Transform& t, bool loose);
    std::vector<Level> levels_;
    bool valid_ = false;
};

}  // namespace engine
