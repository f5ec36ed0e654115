#pragma once
// A moving bar that carries the soldier: while he stands on it he rides as its child. He is let
// go by the same test he was taken by (his topmost object below the bar), when the last of his
// colliders leaves it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class AutoMoveBar : public engine::Component {
public:
    // The rider a collider belongs to: his topmost object (or the one just below the bar once
    // he rides), when it is tagged "Player"; else null.
    engine::GameObject* RiderOf(engine::GameObject* go) const;
    bool IsCarrying(const engine::GameObject* rider) const;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "AutoMoveBar"; }

private:
    struct Ride {
        engine::Handle<engine::GameObject> rider;
        int contacts = 0;
    };
    std::vector<Ride> rides_;
};

}  // namespace game
