#pragma once
// A pooled visual effect in the world: a floating damage number or a comic hit word. It pops in
// where it is put, rises and fades over its life, and at the end hides, clears its text and goes
// back to the pool it came from (through `onDeactive`).
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class TextLabel;
}

namespace game {

class BaseEffect : public engine::Component {
public:
    float lifetime = 0.8f;    // seconds of game time
    float rise = 0.9f;        // world units risen over the life
    float popScale = 1.35f;   // scale at the first moment, easing to 1
    std::function<void(BaseEffect*)> onDeactive;
    engine::Handle<engine::GameObject> home;

    virtual void Active(engine::Vector3 position, engine::GameObject* parent);
    virtual void Deactive();

    engine::TextLabel* label();
    std::string_view TypeName() const override { return "BaseEffect"; }

private:
    engine::Coroutine Play();
    bool playing_ = false;
};

}  // namespace game
