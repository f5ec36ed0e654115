#pragma once
// Follows the run's player unit from behind at `offset`: every obstacle the boat hits brings it
// a unit closer; the boat stopping, or anything touching it, sends it back to `defaultOffset`.
#include "engine/core/Component.h"

namespace game {

class ChasingSubmarine : public engine::Component {
public:
    static constexpr float kFollowRate = 1.5f;

    float defaultOffset = 7.5f;
    float offset = 7.5f;

    void GetCloser() { offset -= 1; }
    void Stop() { offset = defaultOffset; }

    void Configure(const engine::Json& fields) override;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& /*other*/) override { Stop(); }
    void OnDestroy() override;
    std::string_view TypeName() const override { return "ChasingSubmarine"; }
};

}  // namespace game
