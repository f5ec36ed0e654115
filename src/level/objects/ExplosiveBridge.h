#pragma once
// A bridge that blows up under the soldier: it reddens, its charges blink, and it explodes
// `delayExplode` seconds after the first contact, once.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ExplosiveBridge : public engine::Component {
public:
    static constexpr float kTintTime = 0.5f;

    float delayExplode = 0.5f;
    std::vector<std::string> c4Names;
    bool hasExploded = false;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void Explode();
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "ExplosiveBridge"; }

private:
    engine::SpriteRenderer* sprite_ = nullptr;
};

}  // namespace game
