#pragma once
// Sits on the boat's animated object: the jump clip's landing event ("BoatTriggerWater") is
// passed on to the boat.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class RubberBoat;

class AnimationEventTrigger : public engine::Component {
public:
    static constexpr const char* kLandingEvent = "BoatTriggerWater";

    engine::Handle<RubberBoat> boat;  // the nearest boat above this object unless set

    void BoatTriggerWater();

    void Awake() override;
    std::string_view TypeName() const override { return "AnimationEventTrigger"; }
};

}  // namespace game
